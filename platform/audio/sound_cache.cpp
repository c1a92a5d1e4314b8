#include "platform/audio/sound_cache.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'C', 'P', 'S', 'O', 'U', 'N', 'D', '\n'};
// The layout of an entry; bump it when the header or the sample format changes.
constexpr uint32_t kFormatVersion = 1;
// magic, format, synthesiser version, rate, spare, key, sample count, checksum.
constexpr std::size_t kHeaderBytes = 8 + 4 * 4 + 3 * 8;
// No sound the synthesiser makes is longer than two minutes; an entry that claims more than this
// is not one we wrote, however long the file is (a sparse file can claim terabytes).
constexpr uint64_t kMaxEntrySeconds = 300;
constexpr char kTempEnd[] = ".tmp";
constexpr uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

uint64_t Fnv(const void* data, std::size_t size, uint64_t hash = kFnvOffset) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // The analyzer takes the bytes of a whole int array read through a char pointer for unset.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
  return hash;
}

uint64_t Checksum(const std::vector<int16_t>& samples) {
  return Fnv(samples.data(), samples.size() * sizeof(int16_t));
}

void Put(std::vector<char>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t Get(const char* in, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i)
    value |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Unique among the threads and processes that may write the same entry at once. It starts with
// the writer's process id, so that a start can tell the leftovers of a killed game from the
// writes of one that is running beside it.
std::string TempSuffix() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  return ".clip." + std::to_string(getpid()) + "-" + std::to_string(now) + "-" +
         std::to_string(thread) + kTempEnd;
}

// Whether the game that wrote a temporary file may still be writing it: false for one whose
// process has ended, and for a name that carries no process id.
bool WriterMayBeRunning(const std::string& file_name) {
  const std::size_t at = file_name.rfind(".clip.");
  if (at == std::string::npos) return false;
  const char* digits = file_name.c_str() + at + 6;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(digits, &end, 10);
  if (errno != 0 || end == digits || *end != '-' || pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool ReadFully(int fd, char* out, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, out, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// An open descriptor, closed when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string SoundCache::UserFolder() {
  if (std::string own = Env("CAKEPARTY_CACHE_DIR"); !own.empty()) return own;
  // A relative one is to be ignored, as the XDG base directory rules say: it would put the
  // cache wherever the game happened to be started.
  if (std::string xdg = Env("XDG_CACHE_HOME"); xdg.starts_with('/')) return xdg + "/cakeparty";
  if (std::string home = Env("HOME"); !home.empty()) return home + "/.cache/cakeparty";
  return "";
}

uint64_t SoundCache::Key(const nlohmann::json& description, int sample_rate) {
  const std::string text = description.dump();
  uint64_t key = Fnv(text.data(), text.size());
  const int32_t parts[] = {kSynthVersion, sample_rate};
  return Fnv(parts, sizeof parts, key);
}

std::string SoundCache::PathFor(const std::string& name) const {
  return folder_ + "/sounds/" + name + ".clip";
}

void SoundCache::RemoveLeftovers() const {
  if (folder_.empty()) return;
  std::error_code ec;
  for (fs::directory_iterator it(folder_ + "/sounds", ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string file_name = it->path().filename().string();
    if (!file_name.ends_with(kTempEnd) || WriterMayBeRunning(file_name)) continue;
    std::error_code gone;
    if (it->is_regular_file(gone)) fs::remove(it->path(), gone);
  }
}

std::optional<PcmClip> SoundCache::Load(const std::string& name, const nlohmann::json& description,
                                        int sample_rate) const {
  if (folder_.empty() || sample_rate <= 0) return std::nullopt;
  const uint64_t key = Key(description, sample_rate);
  // Without blocking, and only a regular file: a FIFO or a device put in an entry's place would
  // otherwise hold the sound worker (and the quit that waits for it) in open() or read().
  Fd file(open(PathFor(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (file.get() < 0 || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  char header[kHeaderBytes];
  if (!ReadFully(file.get(), header, kHeaderBytes)) return std::nullopt;
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return std::nullopt;
  const char* field = header + sizeof kMagic;
  if (Get(field, 4) != kFormatVersion ||
      Get(field + 4, 4) != static_cast<uint32_t>(kSynthVersion) ||
      Get(field + 8, 4) != static_cast<uint32_t>(sample_rate) || Get(field + 16, 8) != key) {
    return std::nullopt;
  }
  const uint64_t count = Get(field + 24, 8);
  const uint64_t checksum = Get(field + 32, 8);
  const uint64_t most = kMaxEntrySeconds * static_cast<uint64_t>(sample_rate);
  if (count == 0 || count > most ||
      static_cast<uint64_t>(info.st_size) != kHeaderBytes + count * sizeof(int16_t)) {
    return std::nullopt;
  }

  PcmClip clip;
  clip.sample_rate = sample_rate;
  clip.samples.resize(count);
  // Samples are kept little-endian, as every machine the game runs on holds them.
  if (!ReadFully(file.get(), reinterpret_cast<char*>(clip.samples.data()),
                 count * sizeof(int16_t))) {
    return std::nullopt;
  }
  if (Checksum(clip.samples) != checksum) return std::nullopt;
  return clip;
}

bool SoundCache::Store(const std::string& name, const nlohmann::json& description,
                       const PcmClip& clip) const {
  if (folder_.empty() || clip.samples.empty()) return false;
  const std::string path = PathFor(name);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return false;

  std::vector<char> header(kMagic, kMagic + sizeof kMagic);
  Put(header, kFormatVersion, 4);
  Put(header, static_cast<uint32_t>(kSynthVersion), 4);
  Put(header, static_cast<uint32_t>(clip.sample_rate), 4);
  Put(header, 0, 4);
  Put(header, Key(description, clip.sample_rate), 8);
  Put(header, clip.samples.size(), 8);
  Put(header, Checksum(clip.samples), 8);

  const std::string temp = folder_ + "/sounds/" + name + TempSuffix();
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(header.data(), static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char*>(clip.samples.data()),
               static_cast<std::streamsize>(clip.samples.size() * sizeof(int16_t)));
    file.close();
    if (!file) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (!ec) return true;
  fs::remove(temp, ec);
  return false;
}

}  // namespace engine::audio
