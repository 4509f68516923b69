#include "engine/model/ConnectConfig.h"

#include "engine/Logger.h"

#include <cctype>
#include <cstdlib>

namespace {

// A host name or address: letters, digits, dots, dashes and underscores, nothing that could add a
// path, a query, credentials or a port to the URL.
bool isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (const unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

std::string ConnectConfig::commandHost() {
    const char* value = std::getenv(HOST_VARIABLE);
    if (!value || !*value) return DEFAULT_HOST;
    const std::string host = value;
    if (!isPlainHost(host)) {
        Logger::log(std::string("[Error] ") + HOST_VARIABLE + " is not a host name; using " + DEFAULT_HOST);
        return DEFAULT_HOST;
    }
    return host;
}

ConnectConfig ConnectConfig::fromSettings() { return ConnectConfig("https://" + commandHost() + ":3000/cmd/"); }
