#pragma once

#include <functional>
#include <string>

namespace engine {

class Trace;

// The device around the game: addresses opened in its browser or store, quitting, the log,
// and the Android toast. The desktop backend opens addresses with SDL's URL opener (never a
// shell); the headless runner only records them.
class AppServices {
 public:
  static constexpr const char* kApplicationId = "org.cakeparty.game";

  explicit AppServices(Trace& trace) : trace_(trace) {}
  virtual ~AppServices() = default;

  void OpenUrl(const std::string& address);
  void Quit();
  void Log(const std::string& line);
  void ShowToast(const std::string& text);

  const char* ApplicationId() const { return kApplicationId; }
  virtual bool IsAndroid() const { return false; }
  bool QuitRequested() const { return quit_requested_; }

  // The device-specific halves; the base records and does nothing else.
  std::function<void(const std::string&)> url_opener;
  std::function<void(const std::string&)> log_sink;
  std::function<void(const std::string&)> toast_sink;

 private:
  Trace& trace_;
  bool quit_requested_ = false;
};

}  // namespace engine
