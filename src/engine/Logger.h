#pragma once
// The log writer every part of the game uses. Each line goes to the runtime's trace output and, when
// one is installed, to a custom function (a developer console or a test that reads the lines).
#include <functional>
#include <string>
#include <vector>

class Logger {
public:
    // Receives every line followed by "\n"; empty when none is installed.
    static std::function<void(const std::string&)> customLogFunction;

    static void log(const std::string& text);
    // Callers may pass extra values; only the text is written.
    static void log(const std::string& text, const std::vector<std::string>&) { log(text); }
};
