/*
 * Hands each line to the custom function, if set, then to the platform log.
 */
#include "engine/Logger.h"

#include "platform/support/Log.h"

std::function<void(const std::string&)> Logger::customLogFunction;

void Logger::log(const std::string& text) {
    if (customLogFunction) customLogFunction(text + "\n");
    pf::log(text);
}
