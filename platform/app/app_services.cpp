#include "platform/app/app_services.h"

#include "platform/core/trace.h"

namespace engine {

void AppServices::OpenUrl(const std::string& address) {
  trace_.Emit("url", {{"address", address}});
  if (url_opener) url_opener(address);
}

void AppServices::Quit() {
  quit_requested_ = true;
  trace_.Emit("quit");
}

void AppServices::Log(const std::string& line) {
  trace_.Emit("log", {{"line", line}});
  if (log_sink) log_sink(line);
}

void AppServices::ShowToast(const std::string& text) {
  trace_.Emit("toast", {{"text", text}});
  if (toast_sink) toast_sink(text);
}

}  // namespace engine
