/*
 * Turns a caught exception into an UncaughtError and passes it to the one installed handler, or to
 * the log when there is none. The handler slot has no lock of its own.
 */
#include "platform/runtime/UncaughtErrors.h"

#include "platform/support/Log.h"

#include <system_error>

namespace pf {

namespace {
UncaughtErrors::Handler& slot() {
    static UncaughtErrors::Handler handler;
    return handler;
}
}  // namespace

UncaughtErrors::Handler UncaughtErrors::setHandler(Handler handler) {
    Handler previous = std::move(slot());
    slot() = std::move(handler);
    return previous;
}

void UncaughtErrors::report(std::exception_ptr error, const std::string& where) {
    UncaughtError e;
    e.where = where;
    try {
        // Rethrowing is how the exception's type is recovered. A null pointer skips this and
        // reports "unknown error" with id 0.
        if (error) std::rethrow_exception(error);
        e.text = "unknown error";
    } catch (const std::system_error& ex) {
        // This catch must precede std::exception, its base class, or the code would be lost. A
        // zero code becomes 1.
        e.errorId = ex.code().value() != 0 ? ex.code().value() : 1;
        e.text = ex.what();
    } catch (const std::exception& ex) {
        e.errorId = 1;
        e.text = ex.what();
    } catch (...) {
        e.errorId = 2;
        e.text = "unknown error";
    }
    // A copy, so the handler can replace or remove itself while it runs.
    Handler handler = slot();
    if (!handler) {
        log("Uncaught error in " + where + ": " + e.text);
        return;
    }
    // An error raised by the handler itself is only logged, so reporting can never loop.
    try {
        handler(e);
    } catch (const std::exception& ex) {
        log("Uncaught error in the error handler: " + std::string(ex.what()) + " (reporting " + e.text + ")");
    } catch (...) {
        log("Uncaught error in the error handler (reporting " + e.text + ")");
    }
}

}  // namespace pf
