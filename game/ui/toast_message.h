#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/system/android_bridge.h"

namespace engine {
class AppServices;
}

namespace game {

// A short notice through Android's own toast service, requested by a scene's binding of
// ShowToastMessage. Off Android a request does nothing. The notice is built on the Android UI
// thread, so it gets its text and activity with the runnable: a second request made before
// the first is built overwrites the fields, not the first notice.
class ToastMessage : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<ToastMessage>& type);

  // The one that started last; reads as none once it has been destroyed.
  static inline engine::Ref<ToastMessage> Instance;

  // The last request's text and activity.
  std::string toastString;
  engine::AndroidObject currentActivity;

  void ShowToastMessage(const std::string& message);
  void showToastOnUiThread(const std::string& text);
  // Runs on the Android UI thread, so it reaches nothing of the component's.
  static void showToast(engine::AppServices& app, engine::AndroidBridge& android,
                        const engine::AndroidObject& activity, const std::string& text);

 protected:
  void OnStart() override;
};

}  // namespace game
