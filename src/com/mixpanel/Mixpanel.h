#pragma once
// A small client of the analytics service's track endpoint. It adds the project token and the
// player's id to an event's properties, encodes the event as unpadded Base64 of its JSON text and
// sends it as one GET request, without waiting for or reading the answer. The analytics facade
// owns the one client of the game.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Mixpanel {
public:
    // Sends a GET of the given URL and forgets it.
    using Transport = std::function<void(const std::string& url)>;

    // The token stays inside the client: it goes out only in the events themselves.
    Mixpanel(std::string token, std::string serviceUrl, Transport transport);

    void identify(const std::string& uid) { distinct_id = uid; }
    void track(const std::string& event, nlohmann::json params);

    // The URL that track sends for the event (token and id already added to params).
    std::string trackUrl(const std::string& event, const nlohmann::json& params) const;

    std::optional<std::string> distinct_id;

private:
    std::string token_;
    std::string serviceUrl_;
    Transport transport_;
};
