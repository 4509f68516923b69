/*
 * Writes each line to stderr unless silenced, then passes it to the hook on the calling thread.
 */
#include "platform/support/Log.h"

#include <cstdio>

namespace pf {

namespace {
std::function<void(const std::string&)>& hookSlot() {
    static std::function<void(const std::string&)> hook;
    return hook;
}
bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void log(const std::string& line) {
    if (!quietFlag()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        // Flushed per line, so the last lines survive a crash.
        std::fflush(stderr);
    }
    // The hook runs inside log, so one that logs unconditionally would recurse without end.
    if (auto& hook = hookSlot()) hook(line);
}

std::function<void(const std::string&)> setLogHook(std::function<void(const std::string&)> hook) {
    auto previous = std::move(hookSlot());
    hookSlot() = std::move(hook);
    return previous;
}

void setLogQuiet(bool quiet) { quietFlag() = quiet; }

}  // namespace pf
