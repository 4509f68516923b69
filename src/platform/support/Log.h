#pragma once
// The platform's trace output. Every line goes to stderr and to an optional hook, which the engine's
// logger and the tests use to see what was said.
#include <functional>
#include <string>

namespace pf {

void log(const std::string& line);

// Installs a function that also receives every line (nullptr removes it). Returns the previous one.
std::function<void(const std::string&)> setLogHook(std::function<void(const std::string&)> hook);

// Silences stderr (tests that expect noisy failures); the hook still receives the lines.
void setLogQuiet(bool quiet);

}  // namespace pf
