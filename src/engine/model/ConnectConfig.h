#pragma once
// Where the command client sends its commands: the full command URL. The model root builds one from
// the command server's host setting when it creates its client; tests point one at a loopback server.
#include <string>

class ConnectConfig {
public:
    // The host used when the environment names none.
    static constexpr const char* DEFAULT_HOST = "cmd.fennowick.example";
    // Environment variable that overrides the command server's host.
    static constexpr const char* HOST_VARIABLE = "FENNOWICK_COMMAND_HOST";

    explicit ConnectConfig(std::string commandsUrl) : commandsUrl(std::move(commandsUrl)) {}

    // "https://" + host + ":3000/cmd/" on the configured host.
    static ConnectConfig fromSettings();
    // The command server's host: the environment's value when it is a plain host name, else the default.
    static std::string commandHost();

    std::string commandsUrl;
};
