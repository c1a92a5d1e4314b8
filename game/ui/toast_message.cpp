/*
 * Turns a request into a runnable handed to the activity's runOnUiThread, which builds and shows
 * the toast through the Android bridge. The runnable works from its own captures, while the
 * component's fields merely record the latest request.
 */
#include "game/ui/toast_message.h"

#include "platform/core/world.h"
#include "platform/system/app_services.h"

namespace game {
namespace {

constexpr const char* kToast = "android.widget.Toast";

}  // namespace

void ToastMessage::Reflect(engine::TypeBuilder<ToastMessage>& type) {
  type.State("toastString", &ToastMessage::toastString);
  type.Operation("ShowToastMessage", &ToastMessage::ShowToastMessage);
}

void ToastMessage::OnStart() { Instance = this; }

void ToastMessage::ShowToastMessage(const std::string& message) {
  if (world().app().IsAndroid()) showToastOnUiThread(message);
}

void ToastMessage::showToastOnUiThread(const std::string& text) {
  engine::AppServices& app = world().app();
  // Precondition: running on Android, which ShowToastMessage checks before calling.
  engine::AndroidBridge& android = *app.Android();
  currentActivity = android.CurrentActivity();
  toastString = text;
  // The activity and text are captured by value and so outlive this call; app and android are
  // captured by reference and must still exist when the runnable runs.
  engine::AndroidRunnable show = [&app, &android, activity = currentActivity, text] {
    showToast(app, android, activity, text);
  };
  android.Call(currentActivity, "runOnUiThread", "(Ljava/lang/Runnable;)V", {std::move(show)});
}

void ToastMessage::showToast(engine::AppServices& app, engine::AndroidBridge& android,
                             const engine::AndroidObject& activity, const std::string& text) {
  app.Log("Running on UI thread");
  engine::AndroidObject context =
      android.Call(activity, "getApplicationContext", "()Landroid/content/Context;");
  engine::AndroidObject java_text = android.NewObject("java.lang.String", text);
  int duration = android.GetStaticInt(kToast, "LENGTH_SHORT");
  // makeText takes a CharSequence, which java.lang.String implements.
  engine::AndroidObject toast = android.CallStatic(
      kToast, "makeText",
      "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;",
      {context, java_text, duration});
  android.Call(toast, "show", "()V");
}

}  // namespace game
