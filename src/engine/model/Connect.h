#pragma once
// The command client of the game server: stamps the player id and the command name into a command's
// parameters and sends them through a pooled request loader. The model root creates one (its
// `connect`) and keeps it for the run; replies and failures arrive on the frame loop.
#include "engine/model/ConnectConfig.h"
#include "engine/model/PUrlLoader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class Connect {
public:
    // Loaders built up front; more are built when all are in flight.
    static constexpr int POOL_SIZE = 20;

    explicit Connect(ConnectConfig connectConfig);

    // Sends the command. callback runs once with the reply object when the request succeeds;
    // onFailure runs once instead when it fails (network, a status other than 2xx, a reply that is not
    // a JSON object), so a caller that put up the wait overlay can take it down.
    void send(const std::string& event, nlohmann::json params, PUrlLoader::Callback callback,
              PUrlLoader::Failure onFailure = {});

    ConnectConfig connectConfig;
    // The player id stamped into every command; unset until an account is merged.
    std::optional<std::string> pid;
};
