/*
 * Decides at init whether events may leave the game, then enriches each event and passes it to the
 * client. The constructor takes the model's pointer, so the model instance must exist by then.
 * init sets off or creates the client, and event relies on that outcome.
 */
#include "game/model/AnalyticsModel.h"

#include <stdexcept>

#include "game/model/GameConfig.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "platform/runtime/Http.h"
#include "engine/Logger.h"

std::string AnalyticsModel::version;
// Sent and forgotten: nobody waits for or reads the answer.
Mixpanel::Transport AnalyticsModel::transport = [](const std::string& url) {
    pf::Http::get(url, [](const pf::HttpResult&) {});
};

AnalyticsModel::AnalyticsModel() : model(Model::instance) {}

void AnalyticsModel::init() {
    // No data leaves the machine unless the deployment names the service and its project.
    off = !GameConfig::analyticsConfigured();
    if (off) {
        Logger::log("Analytics off: FENNOWICK_ANALYTICS_URL and FENNOWICK_ANALYTICS_TOKEN are not both set, no event is sent");
        return;
    }
    mixpanel = std::make_unique<Mixpanel>(GameConfig::analyticsToken(), GameConfig::analyticsUrl(), transport);
    // Identifying follows the client's creation, because identify does nothing while there is no
    // client.
    if (model && model->saves) identify(model->saves->pid);
}

void AnalyticsModel::identify(const std::string& uid) {
    if (mixpanel) mixpanel->identify(uid);
}

void AnalyticsModel::event(const std::string& name, nlohmann::json params) {
    if (!Model::release || off) return;
    try {
        // Assigning by key throws on a JSON string, number or array, so a params value that is not
        // an object is replaced and its content dropped. The common properties below overwrite a
        // caller's entries with the same keys.
        if (!params.is_object()) params = nlohmann::json::object();
        const PlayerModel* player = model ? model->player.get() : nullptr;
        params["version"] = version;
        params["newPlayer"] = player ? player->newPlayer : false;
        params["puzzlesPlayed"] = player ? player->puzzlesPlayed : 0;
        params["puzzlesComplete"] = player ? player->puzzlesComplete : 0;
        params["utm_source"] = utm_source ? nlohmann::json(*utm_source) : nlohmann::json(nullptr);
        params["utm_campaign"] = utm_campaign ? nlohmann::json(*utm_campaign) : nlohmann::json(nullptr);
        params["mobile"] = true;
        params["osType"] = Model::isAmazon ? "Amazon" : Model::isIOS ? "iOS" : "Android";
        if (!mixpanel) {
            Logger::log("Analytics event \"" + name + "\" before the client exists; dropped");
            return;
        }
        mixpanel->track(name, std::move(params));
    } catch (const std::exception& e) {
        // A failure while building or tracking an event ends here as a log line and does not reach
        // the game code that reported it.
        Logger::log(std::string("Error ") + e.what());
    }
}
