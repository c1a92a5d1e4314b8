#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/keepsakes.h"

namespace engine {

class AndroidBridge;
class Trace;

// The device around the game: addresses opened in its browser or store, quitting, the log,
// and the Android toast. The desktop backend opens addresses with SDL's URL opener (never a
// shell); the headless runner only records them.
class AppServices {
 public:
  static constexpr const char* kApplicationId = "org.cakeparty.game";
  // Far longer than any address the game has, and short enough for any opener's command line:
  // a longer one is refused where a scene names it and where it would be opened.
  static constexpr std::size_t kLongestAddress = 2048;

  // `asset_folder` holds the game's own pages (the privacy policy), which OpenUrl may open.
  explicit AppServices(Trace& trace, std::string asset_folder = {})
      : trace_(trace), asset_folder_(std::move(asset_folder)) {}
  virtual ~AppServices() = default;

  // Opens an https: address, or a file: address of a page under the asset folder, and
  // refuses any other with a log line: scene data reaches here, and the desktop opener takes
  // any scheme, or an address starting with "-" for an option.
  void OpenUrl(const std::string& address);
  // An https: address with a host, no space or control character in it, and no longer than
  // kLongestAddress.
  static bool IsWebAddress(const std::string& address);
  // For a file: address of one of the game's own pages, its path under the asset folder
  // ("privacy/index.html"); nullopt for any other address. A page's copies of them sit beside
  // the page at these paths.
  std::optional<std::string> OwnPagePath(const std::string& address) const;
  void Quit();
  // Log and ShowToast may also be called from another thread (the Android UI thread); the
  // trace is the main thread's, so such calls wait, in order, for DeliverQueued, which the
  // runtime calls at the end of every frame.
  void Log(const std::string& line);
  void ShowToast(const std::string& text);
  void DeliverQueued();

  const char* ApplicationId() const { return kApplicationId; }
  // On Android there is a bridge to the Android runtime; elsewhere none.
  virtual bool IsAndroid() const { return android_ != nullptr; }
  AndroidBridge* Android() const { return android_; }
  void SetAndroidBridge(AndroidBridge* bridge) { android_ = bridge; }
  bool QuitRequested() const { return quit_requested_; }

  // The device-specific halves; the base records and does nothing else.
  std::function<void(const std::string&)> url_opener;
  std::function<void(const std::string&)> log_sink;
  std::function<void(const std::string&)> toast_sink;
  Keepsakes keepsakes;

 private:
  // False (and `call` queued) off the main thread.
  bool OnMainThread(std::function<void()> call);

  Trace& trace_;
  std::string asset_folder_;
  bool quit_requested_ = false;
  AndroidBridge* android_ = nullptr;
  const std::thread::id main_thread_ = std::this_thread::get_id();
  std::mutex queued_mutex_;
  std::vector<std::function<void()>> queued_;
  std::atomic<bool> has_queued_ = false;  // lets a frame with nothing queued skip the lock
};

}  // namespace engine
