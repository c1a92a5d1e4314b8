/*
 * Each call of the bridge interface goes into a log as one line of text before it has any effect,
 * and the objects handed back are label-and-text records that later calls read to describe their
 * targets and arguments. Posted runnables pass through a queue to one worker thread, and may
 * themselves call the bridge. One mutex guards the log, the queue and the two flags, and it is not
 * held while a runnable runs.
 */
#include "platform/system/recording_android_bridge.h"

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/system/app_services.h"

namespace engine {
namespace {

// The values a device gives the fields the game reads.
int StaticIntOnDevice(const std::string& class_name, const std::string& field) {
  // LENGTH_SHORT is 0 on Android too, so it needs no case of its own.
  if (class_name != "android.widget.Toast") return 0;
  return field == "LENGTH_LONG" ? 1 : 0;
}

}  // namespace

// The constructing thread is taken as the main one; calls from any other thread are logged as made
// on the UI thread.
RecordingAndroidBridge::RecordingAndroidBridge(World& world)
    : world_(world), ui_thread_([this] { ServeUiThread(); }) {}

RecordingAndroidBridge::~RecordingAndroidBridge() {
  {
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  posted_or_stopping_.notify_all();
  // The worker returns only once the queue is empty, so the bridge stays plugged in until the last
  // runnable has made its calls.
  ui_thread_.join();
  if (world_.app().Android() == this) world_.app().SetAndroidBridge(nullptr);
}

AndroidObject RecordingAndroidBridge::CurrentActivity() {
  Record("currentActivity");
  return Make("activity");
}

AndroidObject RecordingAndroidBridge::Call(const AndroidObject& target, const std::string& method,
                                           const std::string& signature, const AndroidArgs& args) {
  const Recorded* recorded = Read(target);
  // Logged before acting, so the lines of a runnable that runs at once come after the
  // runOnUiThread that started it.
  Record((recorded ? recorded->label : "null") + "." + method + Describe(args, signature));
  if (method == "runOnUiThread" && args.size() == 1 &&
      std::holds_alternative<AndroidRunnable>(args[0])) {
    RunOnUiThread(std::get<AndroidRunnable>(args[0]));
  } else if (method == "getApplicationContext") {
    return Make("context");
  } else if (method == "show" && recorded && recorded->label == "toast") {
    world_.app().ShowToast(recorded->text);
  }
  return {};
}

AndroidObject RecordingAndroidBridge::CallStatic(const std::string& class_name,
                                                 const std::string& method,
                                                 const std::string& signature,
                                                 const AndroidArgs& args) {
  Record(class_name + "." + method + Describe(args, signature));
  if (class_name == "android.widget.Toast" && method == "makeText" && args.size() == 3) {
    // The text is the second argument; if it is not an object, or a null one, the toast is still
    // made, with empty text.
    const AndroidObject* text = std::get_if<AndroidObject>(&args[1]);
    const Recorded* recorded = text ? Read(*text) : nullptr;
    return Make("toast", recorded ? recorded->text : "");
  }
  return {};
}

AndroidObject RecordingAndroidBridge::NewObject(const std::string& class_name,
                                                const std::string& text) {
  // A device takes any bytes; the record stays readable JSON text with U+FFFD for bad ones.
  const std::string quoted =
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Record("new " + class_name + "(" + quoted + ")");
  // The quoted form is the label seen in the log, while the raw text is kept for a toast to show.
  return Make(quoted, text);
}

int RecordingAndroidBridge::GetStaticInt(const std::string& class_name, const std::string& field) {
  Record(class_name + "." + field);
  return StaticIntOnDevice(class_name, field);
}

void RecordingAndroidBridge::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  // The queue is already empty while the last runnable runs, hence running_. Do not call this from
  // a posted runnable: running_ stays true until that runnable returns.
  idle_.wait(lock, [this] { return posted_.empty() && !running_; });
}

std::vector<RecordingAndroidBridge::RecordedCall> RecordingAndroidBridge::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void RecordingAndroidBridge::Record(std::string text) {
  std::lock_guard lock(mutex_);
  calls_.push_back({OnUiThread(), std::move(text)});
}

AndroidObject RecordingAndroidBridge::Make(std::string label, std::string text) {
  return AndroidObject(std::make_shared<Recorded>(Recorded{std::move(label), std::move(text)}));
}

const RecordingAndroidBridge::Recorded* RecordingAndroidBridge::Read(const AndroidObject& object) {
  // The cast is unchecked, so only objects made by Make may come here; callers test the result for
  // null.
  return static_cast<const Recorded*>(object.handle().get());
}

std::string RecordingAndroidBridge::Describe(const AndroidArg& arg) {
  if (const int* number = std::get_if<int>(&arg)) return std::to_string(*number);
  if (const AndroidObject* object = std::get_if<AndroidObject>(&arg)) {
    const Recorded* recorded = Read(*object);
    return recorded ? recorded->label : "null";
  }
  return "runnable";
}

// "(context, \"Hi\", 0)", and a note when the arguments would not reach the method on a device.
std::string RecordingAndroidBridge::Describe(const AndroidArgs& args,
                                             const std::string& signature) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
  out += ")";
  if (!ArgsFitSignature(signature, args)) out += " does not fit " + signature;
  return out;
}

void RecordingAndroidBridge::RunOnUiThread(AndroidRunnable runnable) {
  // As Android does: on the UI thread itself the runnable runs at once.
  if (OnUiThread()) {
    runnable();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(runnable));
  }
  posted_or_stopping_.notify_one();
}

void RecordingAndroidBridge::ServeUiThread() {
  std::unique_lock lock(mutex_);
  for (;;) {
    posted_or_stopping_.wait(lock, [this] { return stopping_ || !posted_.empty(); });
    // Stopping alone does not end the loop: with work still queued, that runs first.
    if (posted_.empty()) return;
    AndroidRunnable runnable = std::move(posted_.front());
    posted_.pop_front();
    // Set before unlocking, or a waiter could find the queue empty and take the bridge for idle.
    running_ = true;
    lock.unlock();
    // Runs unlocked because the runnable may call Record or post more work, and both take this
    // mutex.
    runnable();
    // Frees what the runnable captured before running_ is cleared, so it is gone by the time
    // WaitUntilIdle returns.
    runnable = nullptr;
    lock.lock();
    running_ = false;
    if (posted_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
