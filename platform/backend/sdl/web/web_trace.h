#pragma once

namespace engine {
class Runtime;
}

namespace engine::web {

// With ?trace=1 in the page's address, ordinary play writes its trace to the console, each line
// as a script's run prints it. Defined by the page's start (web_main.cpp), which has the
// trace's printing; called as the window's run begins, before the first frame.
void TraceOrdinaryPlay(Runtime& runtime);

}  // namespace engine::web
