/*
 * Tests a cache that keeps synthesised clips on disk by name and returns one only if the
 * description, the sample rate and the file's own bytes all match what was stored. The fixture
 * synthesises one short clip for a temporary folder of its own; tests store it, change the request
 * or the file, and expect Load to find nothing rather than return a wrong clip or block. Others
 * cover leftover temporary files, a cache with no folder, and how the user's folder is chosen from
 * environment variables, which that test changes and then restores.
 */
#include "platform/audio/sound_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::audio {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A folder of its own for each test, gone afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test names keep tests that run at the same time out of each other's folders.
    path_ = (fs::temp_directory_path() /
             ("cakeparty_" + std::string(test->test_suite_name()) + "_" + test->name()))
                .string();
    // Clears what an aborted run left behind. The folder is not created here, so the first Store
    // has to make it.
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

json Blip(double freq) {
  // In the JSON braces a list of pairs becomes an object and the list around it an array, so
  // layers is an array of one object.
  return {{"duration", 0.05},
          {"layers", {{{"wave", "triangle"}, {"freq", freq}, {"envelope", {{"decay", 0.02}}}}}}};
}

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes) {
  // Truncation matters when the new bytes are fewer than the old, as in the cut-short cases;
  // otherwise the old tail would remain.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SoundCacheTest : public ::testing::Test {
 protected:
  SoundCacheTest() : cache_(folder_.path()) {
    SynthResult made = Synthesize(description_, 22050);
    // ASSERT_TRUE returns from its function and so cannot be used in a constructor; EXPECT_TRUE
    // can.
    EXPECT_TRUE(made.ok());
    clip_ = made.clip;
  }

  // Declared before cache_, which is built from its path; destruction runs the other way, so the
  // folder goes last.
  TempFolder folder_;
  SoundCache cache_;
  json description_ = Blip(660);
  PcmClip clip_;
};

TEST_F(SoundCacheTest, AStoredClipComesBackSampleForSample) {
  EXPECT_FALSE(cache_.Load("blip", description_, 22050)) << "nothing stored yet";
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  std::optional<PcmClip> kept = cache_.Load("blip", description_, 22050);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->sample_rate, 22050);
  EXPECT_EQ(kept->samples, clip_.samples);
  // Only the entry is left behind: the temporary file it was written to has been renamed.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_.path() + "/sounds")) {
    files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{"blip.clip"});
}

TEST_F(SoundCacheTest, AChangedDescriptionOrRateFindsNothing) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  json louder = description_;
  louder["gain"] = 0.6;
  json commented = description_;
  commented["comment"] = "a comment is part of the description too";
  // Each of these five lookups differs from the stored entry in one respect: frequency, gain, an
  // added comment, rate or name.
  EXPECT_FALSE(cache_.Load("blip", Blip(880), 22050));
  EXPECT_FALSE(cache_.Load("blip", louder, 22050));
  EXPECT_FALSE(cache_.Load("blip", commented, 22050));
  EXPECT_FALSE(cache_.Load("blip", description_, 44100));
  EXPECT_FALSE(cache_.Load("other", description_, 22050));
  // The new rendering replaces the old one.
  ASSERT_TRUE(cache_.Store("blip", louder, clip_));
  EXPECT_TRUE(cache_.Load("blip", louder, 22050));
  EXPECT_FALSE(cache_.Load("blip", description_, 22050));
}

TEST_F(SoundCacheTest, AnEntryThatIsNotExactlyWhatWasWrittenReadsAsNone) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  const std::string path = cache_.PathFor("blip");
  const std::vector<char> good = ReadAll(path);
  constexpr std::size_t kHeader = 48;
  // The file is a 48-byte header and two bytes per sample. The offsets used below depend on this
  // layout, so a change of format stops the test here.
  ASSERT_EQ(good.size(), kHeader + 2 * clip_.samples.size());

  struct Damage {
    const char* what;
    std::function<void(std::vector<char>&)> apply;
  };
  // Header offsets, as the cases use them: magic at 0, layout at 8, synthesiser at 12, key at 24,
  // sample count at 32, checksum at 40. Flipping bits with XOR changes a byte whatever it held.
  // The cut-short and too-long cases move the end by two bytes, one whole sample, so an odd size
  // cannot give them away.
  const Damage damages[] = {
      {"cut short", [](std::vector<char>& b) { b.resize(b.size() - 2); }},
      {"cut inside the header", [](std::vector<char>& b) { b.resize(20); }},
      {"empty", [](std::vector<char>& b) { b.clear(); }},
      {"longer than it says", [](std::vector<char>& b) { b.push_back(0), b.push_back(0); }},
      {"another file's magic", [](std::vector<char>& b) { b[0] = 'X'; }},
      {"another layout", [](std::vector<char>& b) { b[8] = 9; }},
      {"another synthesiser", [](std::vector<char>& b) { b[12] ^= 0x40; }},
      {"another key", [](std::vector<char>& b) { b[24] ^= 1; }},
      {"a count that does not match", [](std::vector<char>& b) { b[32] ^= 1; }},
      {"a sample changed", [](std::vector<char>& b) { b[kHeader + 7] ^= 0x10; }},
      {"a checksum changed", [](std::vector<char>& b) { b[40] ^= 1; }},
  };
  for (const Damage& damage : damages) {
    // A fresh copy each time, so that each case has a single kind of damage.
    std::vector<char> bytes = good;
    damage.apply(bytes);
    WriteAll(path, bytes);
    EXPECT_FALSE(cache_.Load("blip", description_, 22050)) << damage.what;
  }
  WriteAll(path, good);
  EXPECT_TRUE(cache_.Load("blip", description_, 22050)) << "the damage was all there was";
}

// A Load that has not come back in this long is stuck in open() or read().
constexpr auto kStuck = std::chrono::seconds(10);

TEST_F(SoundCacheTest, WhatIsNotARegularFileReadsAsNoneWithoutBlocking) {
  fs::create_directories(folder_.path() + "/sounds");
  const std::string path = cache_.PathFor("blip");
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  // Opening a FIFO to read blocks until a writer appears, and reading /dev/zero never reaches an
  // end, so a plain open and read would hang on either.
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", path); }},
      {"a folder", [&] { fs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    // Removes the entry of the case before; for the link this deletes the link, not the device.
    fs::remove_all(path);
    c.make();
    // Load runs on a thread of its own so that the wait can be timed.
    auto loaded =
        std::async(std::launch::async, [&] { return cache_.Load("blip", description_, 22050); });
    // A future from std::async waits for its thread when destroyed, so reporting the failure is
    // not enough to end the test. Opening the FIFO for writing wakes a blocked reader, and
    // O_NONBLOCK keeps this open from blocking in turn.
    if (loaded.wait_for(kStuck) != std::future_status::ready) {
      // Lets a Load stuck opening the FIFO go, so that the test can end.
      close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << c.what << ": the load blocked";
    }
    // get() also joins up with the load, so the next case does not replace the path under it.
    EXPECT_FALSE(loaded.get()) << c.what;
  }
  fs::remove_all(path);
  ASSERT_TRUE(cache_.Store("blip", description_, clip_)) << "a stored clip replaces it";
  EXPECT_TRUE(cache_.Load("blip", description_, 22050));
}

TEST_F(SoundCacheTest, AClaimedLengthBeyondAnySoundIsNotBelievedEvenIfTheFileIsThatLong) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  const std::string path = cache_.PathFor("blip");
  std::vector<char> bytes = ReadAll(path);
  constexpr std::size_t kHeader = 48;
  bytes.resize(kHeader);
  // 2^40 samples, and a sparse file just as long: no memory or disk is taken by making it.
  constexpr uint64_t kCount = uint64_t{1} << 40;
  // The count is stored lowest byte first: for 2^40 only i = 5 writes a 1, into byte 37, and the
  // other seven bytes become 0.
  for (int i = 0; i < 8; ++i) bytes[32 + i] = static_cast<char>((kCount >> (8 * i)) & 0xFF);
  WriteAll(path, bytes);
  std::error_code ec;
  // Grows the file to 48 + 2^41 bytes, the size that the count claims, so comparing the two cannot
  // expose it.
  fs::resize_file(path, kHeader + kCount * 2, ec);
  if (ec) GTEST_SKIP() << "this filesystem holds no file that long: " << ec.message();
  EXPECT_FALSE(cache_.Load("blip", description_, 22050));
}

// The process id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child inherited from the test
  // process.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains as a zombie and its id still counts as a
  // process.
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(SoundCacheTest, HalfWrittenFilesOfAKilledGameAreRemovedThoseOfARunningOneKept) {
  ASSERT_TRUE(cache_.Store("blip", description_, clip_));
  const std::string sounds = folder_.path() + "/sounds/";
  // The number after ".clip." is the writer's process id: an ended process here, this test's own
  // in the next name. The third name has two numbers instead of three and is expected to go as
  // well.
  const std::string killed = "blip.clip." + std::to_string(EndedProcess()) + "-17-42.tmp";
  const std::string running = "tune.clip." + std::to_string(getpid()) + "-17-42.tmp";
  const std::string older = "pop.clip.123456789-17.tmp";
  for (const std::string& name : {killed, running, older}) WriteAll(sounds + name, {'C', 'P'});
  cache_.RemoveLeftovers();
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(sounds)) {
    files.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"blip.clip", running}));
  EXPECT_TRUE(cache_.Load("blip", description_, 22050)) << "entries are left alone";
}

TEST(SoundCacheFolderTest, WithoutAFolderNothingIsKept) {
  SoundCache none("");
  PcmClip clip;
  // Samples are given so that a refusal cannot be put down to an empty clip.
  clip.samples = {1, 2, 3};
  EXPECT_FALSE(none.Store("blip", Blip(660), clip));
  EXPECT_FALSE(none.Load("blip", Blip(660), 44100));
}

TEST(SoundCacheFolderTest, TheUserFolderFollowsTheEnvironment) {
  // The value is copied because setenv may invalidate what getenv returned; nullopt marks a
  // variable that was not set, which is not the same as an empty one.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"CAKEPARTY_CACHE_DIR", "XDG_CACHE_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  // The steps go from weakest to strongest: HOME with .cache/cakeparty, then an absolute
  // XDG_CACHE_HOME with cakeparty, then CAKEPARTY_CACHE_DIR exactly as given.
  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_CACHE_HOME");
  unsetenv("CAKEPARTY_CACHE_DIR");
  EXPECT_EQ(SoundCache::UserFolder(), "/home/player/.cache/cakeparty");
  setenv("XDG_CACHE_HOME", "cache", 1);
  EXPECT_EQ(SoundCache::UserFolder(), "/home/player/.cache/cakeparty")
      << "a relative one is ignored";
  setenv("XDG_CACHE_HOME", "/var/cache/player", 1);
  EXPECT_EQ(SoundCache::UserFolder(), "/var/cache/player/cakeparty");
  setenv("CAKEPARTY_CACHE_DIR", "/tmp/test_cache", 1);
  EXPECT_EQ(SoundCache::UserFolder(), "/tmp/test_cache");
  // The checks above are EXPECTs, so a failed one still gets here and later tests see the old
  // environment.
  for (const Saved& s : saved) {
    if (s.value) {
      setenv(s.name, s.value->c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace engine::audio
