#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A Java object, kept alive for as long as a handle to it lives (a JNI global reference on a
// device, released by the handle's deleter). Empty stands for Java's null. What the handle
// points at is the bridge's own business.
class AndroidObject {
 public:
  AndroidObject() = default;
  explicit AndroidObject(std::shared_ptr<void> handle) : handle_(std::move(handle)) {}

  const std::shared_ptr<void>& handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  std::shared_ptr<void> handle_;
};

// Game code handed to Java as a java.lang.Runnable: Java runs it on the thread it chooses (the
// UI thread, for an activity's "runOnUiThread"), and the bridge lets go of it after it ran.
using AndroidRunnable = std::function<void()>;

// An argument of a Java call: a Java int, an object, or a runnable.
using AndroidArg = std::variant<int, AndroidObject, AndroidRunnable>;
using AndroidArgs = std::vector<AndroidArg>;

// The Android runtime as the game reaches it. Its JNI implementation is built for Android only;
// elsewhere there is none (AppServices::IsAndroid is false). Classes are named as Java writes
// them ("android.widget.Toast"); methods by name with their JNI type signature
// ("(Ljava/lang/Runnable;)V"), from which a backend finds the method and knows what it returns.
// Every operation may be called from any thread Java knows, the UI thread as well as the
// engine's main thread (a JNI backend attaches the thread on its first call).
class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;

  // The activity the engine's Android player runs in.
  virtual AndroidObject CurrentActivity() = 0;

  // Calls an instance method of `target`. Returns what an object-returning method returns,
  // empty for a void method.
  virtual AndroidObject Call(const AndroidObject& target, const std::string& method,
                             const std::string& signature, const AndroidArgs& args = {}) = 0;
  virtual AndroidObject CallStatic(const std::string& class_name, const std::string& method,
                                   const std::string& signature, const AndroidArgs& args = {}) = 0;

  // A new object of the class, built by its constructor that takes one string
  // (new java.lang.String(text), for example).
  virtual AndroidObject NewObject(const std::string& class_name, const std::string& text) = 0;

  virtual int GetStaticInt(const std::string& class_name, const std::string& field) = 0;

  // Called at the end of every frame, before what the UI thread told the game is delivered. A
  // device leaves its UI thread alone; a recording waits for it, so that runs repeat exactly.
  virtual void Settle() {}
};

// Whether `args` fit the parameters of a JNI method signature: an int for "I", an object for
// "L...;" or an array, a runnable for "Ljava/lang/Runnable;". A backend checks before it
// converts the arguments to JNI values.
bool ArgsFitSignature(const std::string& signature, const AndroidArgs& args);

}  // namespace engine
