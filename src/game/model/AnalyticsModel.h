#pragma once
// The game's analytics facade: it adds the properties common to every event (version, player
// counters, campaign, platform) and hands the event to the analytics client, in release builds
// only. Built by the model's start-up and reached as the model's `analytics`; it owns the client.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "com/mixpanel/Mixpanel.h"

class Model;

class AnalyticsModel {
public:
    // The application's version number, set by the entry before the model exists.
    static std::string version;
    // How events leave the game; the default sends a GET through the runtime, a test swaps it.
    static Mixpanel::Transport transport;

    AnalyticsModel();

    std::optional<std::string> utm_source;
    std::optional<std::string> utm_campaign;
    Model* model = nullptr;
    // Null until init, and for the whole run when analytics are off.
    std::unique_ptr<Mixpanel> mixpanel;
    // Set by init when the service or its token is not configured: every event is dropped silently.
    bool off = false;

    // Creates the client with the configured token and identifies the player by the save file's id;
    // without the service's address and token it logs once that analytics are off and creates none.
    void init();
    void identify(const std::string& uid);
    // Sends the event with the common properties; nothing in a debug build or with analytics off.
    // An event before init has no client and is dropped with a log line.
    void event(const std::string& name, nlohmann::json params = nlohmann::json::object());
};
