/*
 * Silences the log from a static initialiser, so only the first call reads FUZZ_VERBOSE and later
 * ones do nothing.
 */
#include "FuzzSupport.h"

#include "platform/support/Log.h"

#include <cstdlib>

namespace fuzz {

void quietLog() {
    static const bool done = [] {
        const char* verbose = std::getenv("FUZZ_VERBOSE");
        if (!verbose || std::string(verbose) != "1") pf::setLogQuiet(true);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
