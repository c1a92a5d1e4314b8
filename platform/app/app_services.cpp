/*
 * Records requests to the device in the trace, then passes them to the matching handler if one is
 * set. Log and ShowToast may be called from other threads: OnMainThread queues the call, and
 * DeliverQueued, which must run on the main thread, repeats it there.
 */
#include "platform/app/app_services.h"

#include "platform/app/android_bridge.h"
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
  // Cleared before the swap: a call queued in between sets the flag again and costs at most an
  // empty delivery, whereas clearing afterwards could strand it.
  if (!has_queued_.exchange(false)) return;
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(queued_mutex_);
    calls.swap(queued_);
  }
  // Run without the lock, so other threads can queue meanwhile; what they add waits for the next
  // delivery.
  for (const auto& call : calls) call();
}

bool AppServices::OnMainThread(std::function<void()> call) {
  if (std::this_thread::get_id() == main_thread_) return true;
  std::lock_guard lock(queued_mutex_);
  queued_.push_back(std::move(call));
  has_queued_ = true;
  return false;
}

}  // namespace engine
