/*
 * Carries the game's requests to the device: each accepted one is written to the trace and then
 * passed to a callback if one is set. Addresses are first checked as web addresses or as files
 * under the asset folder, and refusals go to the log. Log and ShowToast called off the main thread
 * queue themselves, and DeliverQueued runs them again on the main thread. OpenUrl and Quit write
 * the trace directly, so they belong on the main thread.
 */
#include "platform/system/app_services.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/trace.h"
#include "platform/system/android_bridge.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool HasSpaceOrControl(std::string_view text) {
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
  // count as control characters.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The absolute path a file: address names, with its escapes decoded; nullopt for any other
// address, one naming a host, or one with a query, a fragment or an escape that decodes to a
// control character.
std::optional<std::string> FilePath(std::string_view address) {
  constexpr std::string_view kScheme = "file://";
  if (!StartsWithNoCase(address, kScheme) || HasSpaceOrControl(address)) return std::nullopt;
  std::string_view encoded = address.substr(kScheme.size());
  if (encoded.empty() || encoded[0] != '/' || encoded.find_first_of("?#") != encoded.npos) {
    return std::nullopt;
  }
  std::string path;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    // An escape needs two digits after the '%', so one cut off by the end of the address is
    // refused. "%2e" gives 2 * 16 + 14 = 46, a '.', while "%0a" gives 10 and is refused as a
    // control character.
    const int high = i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
    const int low = high < 0 ? -1 : HexDigit(encoded[i + 2]);
    if (low < 0 || high * 16 + low < 0x20 || high * 16 + low == 0x7f) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

// The address as one line of the log, quoted, whatever it holds.
std::string Quoted(const std::string& address) {
  // The replace handler matters because dump throws on invalid UTF-8 by default, and OpenUrl's cut
  // at 60 bytes can split a character.
  return nlohmann::json(address).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void AppServices::OpenUrl(const std::string& address) {
  // Checked here for both kinds of address, since OwnPagePath sets no limit of its own.
  if (address.size() > kLongestAddress) {
    Log("refused to open an address of " + std::to_string(address.size()) + " characters (" +
        Quoted(address.substr(0, 60)) + "...): the game opens none longer than " +
        std::to_string(kLongestAddress));
    return;
  }
  if (!IsWebAddress(address) && !OwnPagePath(address)) {
    Log("refused to open " + Quoted(address) +
        ": the game opens https: addresses and its own pages under " + Quoted(asset_folder_) +
        " only");
    return;
  }
  trace_.Emit("url", {{"address", address}});
  if (url_opener) url_opener(address);
}

bool AppServices::IsWebAddress(const std::string& address) {
  constexpr std::string_view kScheme = "https://";
  if (address.size() > kLongestAddress || !StartsWithNoCase(address, kScheme) ||
      HasSpaceOrControl(address)) {
    return false;
  }
  const std::size_t host = kScheme.size();
  return host < address.size() &&
         std::string_view("/?#").find(address[host]) == std::string_view::npos;
}

std::optional<std::string> AppServices::OwnPagePath(const std::string& address) const {
  std::optional<std::string> path = FilePath(address);
  if (!path || asset_folder_.empty()) return std::nullopt;
  // Both canonical, so that neither "..", a symbolic link nor the folder's own spelling (an
  // install prefix, a relative path) decides.
  std::error_code ec;
  fs::path folder = fs::weakly_canonical(asset_folder_, ec);
  if (ec) return std::nullopt;
  // A trailing slash can leave an empty last component, which would match no component of a file's
  // path.
  if (folder.filename().empty()) folder = folder.parent_path();
  const fs::path file = fs::weakly_canonical(*path, ec);
  if (ec) return std::nullopt;
  // Compares whole components, not characters: for the folder /opt/game, the file
  // /opt/game2/a.html differs at "game2" and is refused. The folder itself is refused too, as
  // nothing of the file's path is left over.
  auto [in_folder, in_file] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (in_folder != folder.end() || in_file == file.end()) return std::nullopt;
  return file.lexically_relative(folder).generic_string();
}

void AppServices::Quit() {
  quit_requested_ = true;
  trace_.Emit("quit");
}

void AppServices::Log(const std::string& line) {
  // The queued copy calls Log again from DeliverQueued, where the thread test passes and the line
  // is written.
  if (!OnMainThread([this, line] { Log(line); })) return;
  trace_.Emit("log", {{"line", line}});
  if (log_sink) log_sink(line);
}

void AppServices::ShowToast(const std::string& text) {
  if (!OnMainThread([this, text] { ShowToast(text); })) return;
  trace_.Emit("toast", {{"text", text}});
  if (toast_sink) toast_sink(text);
}

void AppServices::DeliverQueued() {
  if (android_) android_->Settle();
  // The flag is cleared before the queue is taken. A call queued in between sets it again, at
  // worst causing one empty delivery; clearing it afterwards could strand that call.
  if (!has_queued_.exchange(false)) return;
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(queued_mutex_);
    calls.swap(queued_);
  }
  // Runs without the lock, so other threads can go on queuing; what they add now waits for the
  // next delivery.
  for (const auto& call : calls) call();
}

bool AppServices::OnMainThread(std::function<void()> call) {
  // The main thread is the one that constructed this object.
  if (std::this_thread::get_id() == main_thread_) return true;
  std::lock_guard lock(queued_mutex_);
  queued_.push_back(std::move(call));
  has_queued_ = true;
  return false;
}

}  // namespace engine
