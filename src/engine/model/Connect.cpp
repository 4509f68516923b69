/*
 * Stamps each command with the player id and event name and sends it through a pooled loader.
 */
#include "engine/model/Connect.h"

#include "engine/Logger.h"
#include "engine/model/pooling/Pool.h"

Connect::Connect(ConnectConfig config) : connectConfig(std::move(config)) {
    Pool::generatePool<PUrlLoader>(POOL_SIZE, connectConfig.commandsUrl);
}

void Connect::send(const std::string& event, nlohmann::json params, PUrlLoader::Callback callback,
                   PUrlLoader::Failure onFailure) {
    if (!params.is_object()) {
        Logger::log("[Error] Command " + event + " was given parameters that are not an object; sent without them");
        params = nlohmann::json::object();
    }
    // Replaces any pid or event the caller passed; an unset player id goes out as JSON null.
    params["pid"] = pid ? nlohmann::json(*pid) : nlohmann::json(nullptr);
    params["event"] = event;
    auto loader = Pool::pop<PUrlLoader>();
    // A pooled loader may still hold an older URL, so a changed connectConfig takes effect here.
    if (loader->commandsURL() != connectConfig.commandsUrl) loader->setCommandsURL(connectConfig.commandsUrl);
    loader->send(params, std::move(callback), std::move(onFailure));
}
