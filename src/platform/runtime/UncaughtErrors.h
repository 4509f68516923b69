#pragma once
// The runtime's uncaught-error event. An exception that escapes a frame, an event handler or a
// callback is caught by guard() at the top of that frame or callback and handed to the handler the
// application entry installed, with its text and where it came from, so the game can show its crash
// popup and go on running instead of ending.
#include <exception>
#include <functional>
#include <string>

namespace pf {

struct UncaughtError {
    // The error's own number: a system error's code (an errno value such as 28 for a full disk),
    // 1 for any other standard exception, 2 for anything else thrown.
    int errorId = 0;
    std::string text;    // the exception's message
    std::string where;   // what the runtime was doing ("frame", "HTTP completion", ...)
};

class UncaughtErrors {
public:
    using Handler = std::function<void(const UncaughtError&)>;

    // Installs the handler (nullptr removes it); returns the previous one.
    static Handler setHandler(Handler handler);

    // Runs fn; an exception it throws is reported and does not leave guard. True when fn returned.
    template <class F>
    static bool guard(const char* where, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            report(std::current_exception(), where);
            return false;
        }
    }

    // Hands a caught exception to the handler; without a handler it is logged.
    static void report(std::exception_ptr error, const std::string& where);
};

}  // namespace pf
