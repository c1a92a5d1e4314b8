// The page's start: the saved data comes back from IndexedDB before the game reads it, the
// game runs as the desktop executable does (its arguments are made by index.html from the
// page's address), and what it saved goes back to IndexedDB as it plays and when it ends.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>

#include "app/trace_line.h"
#include "platform/backend/sdl/web/web_trace.h"
#include "platform/runtime/runtime.h"

int cakeparty_main(int argc, char** argv);

namespace {

// The page's side of these is in web_page.js.
EM_JS(int, TraceWanted, (), { return cakepartyTraceWanted(); });
EM_ASYNC_JS(void, LoadSavedData, (), { await cakepartyLoadSavedData(); });
EM_ASYNC_JS(void, ReportEnd, (int code), { await cakepartyEnded(code); });

}  // namespace

namespace engine::web {

void TraceOrdinaryPlay(Runtime& runtime) {
  if (!TraceWanted()) return;
  runtime.trace().Listen([&runtime](const nlohmann::json& event) {
    std::cout << cakeparty::TraceLine(runtime.world().clock().Now(), cakeparty::PrintOrder(event))
              << std::endl;
  });
}

}  // namespace engine::web

int main(int argc, char** argv) {
  LoadSavedData();
  setenv("CAKEPARTY_CACHE_DIR", "/data/cache", 0);
  const int code = cakeparty_main(argc, argv);
  ReportEnd(code);
  return code;
}
