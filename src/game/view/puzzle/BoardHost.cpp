/*
 * Looks up the host at each call: the installed pointer, which is not owned here, or a static
 * default.
 */
#include "game/view/puzzle/BoardHost.h"

namespace {

BoardHost& defaultHost() {
    static BoardHost host;
    return host;
}

BoardHost* installed = nullptr;

}  // namespace

BoardHost& BoardHost::current() { return installed ? *installed : defaultHost(); }

void BoardHost::setCurrent(BoardHost* host) { installed = host; }
