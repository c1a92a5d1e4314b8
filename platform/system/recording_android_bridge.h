#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/android_bridge.h"

namespace engine {

class World;

// An Android device as far as the game's calls go, for headless runs and tests: it writes down
// every call a device would receive, runs what is posted with an activity's "runOnUiThread" on
// a UI thread of its own (one at a time, in order), and a toast's "show" tells the trace, as a
// `toast` event, what the device would have shown. The trace is the main thread's, so what the
// UI thread logs and shows is delivered there, in the frame of the request, after the posted
// runnables have all run; that keeps a trace the same from run to run. Plug it in with
// AppServices::SetAndroidBridge; it must not outlive the world it is made for.
class RecordingAndroidBridge : public AndroidBridge {
 public:
  struct RecordedCall {
    bool on_ui_thread;
    // The call as Java would read it: `activity.getApplicationContext()`,
    // `android.widget.Toast.makeText(context, "Hi", 0)`.
    std::string text;
    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;
  };

  explicit RecordingAndroidBridge(World& world);
  RecordingAndroidBridge(const RecordingAndroidBridge&) = delete;
  RecordingAndroidBridge& operator=(const RecordingAndroidBridge&) = delete;
  // Runs what is still posted, then stops the UI thread.
  ~RecordingAndroidBridge() override;

  AndroidObject CurrentActivity() override;
  AndroidObject Call(const AndroidObject& target, const std::string& method,
                     const std::string& signature, const AndroidArgs& args = {}) override;
  AndroidObject CallStatic(const std::string& class_name, const std::string& method,
                           const std::string& signature, const AndroidArgs& args = {}) override;
  AndroidObject NewObject(const std::string& class_name, const std::string& text) override;
  int GetStaticInt(const std::string& class_name, const std::string& field) override;

  // Blocks until every posted runnable has run.
  void WaitUntilIdle();
  void Settle() override { WaitUntilIdle(); }

  std::vector<RecordedCall> Calls() const;

 private:
  // What a recorded Java object stands for: its name in the calls, and the text it carries
  // (a string's, or a toast's).
  struct Recorded {
    std::string label;
    std::string text;
  };

  bool OnUiThread() const { return std::this_thread::get_id() != main_thread_; }
  void Record(std::string text);
  static AndroidObject Make(std::string label, std::string text = {});
  static const Recorded* Read(const AndroidObject& object);
  static std::string Describe(const AndroidArg& arg);
  static std::string Describe(const AndroidArgs& args, const std::string& signature);
  void RunOnUiThread(AndroidRunnable runnable);
  void ServeUiThread();

  World& world_;
  const std::thread::id main_thread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::condition_variable posted_or_stopping_;
  std::condition_variable idle_;
  std::deque<AndroidRunnable> posted_;
  bool running_ = false;
  bool stopping_ = false;
  std::vector<RecordedCall> calls_;
  // Last, so that it starts after everything it reads.
  std::thread ui_thread_;
};

}  // namespace engine
