/*
 * Sends a command through the model's client and reduces each outcome to one of two callbacks. A
 * reply passes through coinsOf first; a missing client, a reply without a usable total and a
 * transport error all meet in fail.
 */
#include "game/view/popups/CoinCommand.h"

#include "engine/Logger.h"
#include "engine/model/Connect.h"
#include "game/model/Model.h"
#include "game/view/popups/Popups.h"

#include <cmath>

namespace CoinCommand {

namespace {

// The overlay comes down before the alert goes up, and onFailed runs last, so whatever it changes
// happens with the alert already requested.
void fail(const std::string& event, const std::string& why, const std::function<void()>& onFailed) {
    Logger::log("[Error] Command " + event + " failed: " + why);
    Popups::hideLoading();
    Popups::showAlert(FAILED_TEXT);
    if (onFailed) onFailed();
}

}  // namespace

std::optional<int64_t> coinsOf(const std::string& event, const nlohmann::json& reply) {
    const auto it = reply.is_object() ? reply.find("coins") : reply.end();
    if (it != reply.end()) {
        // An unsigned number above INT64_MAX has no int64_t value and is refused.
        if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
            !(it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX))) {
            return it->get<int64_t>();
        }
        if (it->is_number_float()) {
            const double v = it->get<double>();
            // A whole float counts too: 250.0 gives 250, while 250.5 falls through to the log. The
            // 9.2e18 limit lies just under 2^63, so the cast cannot overflow.
            if (std::isfinite(v) && v >= 0 && v == std::floor(v) && v < 9.2e18) return int64_t(v);
        }
    }
    // The replace handler keeps dump from throwing on invalid UTF-8, and the text is cut to 200
    // bytes.
    Logger::log("[Error] The reply to " + event + " carries no coin total: " +
                reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 200));
    return std::nullopt;
}

void send(const std::string& event, nlohmann::json params, std::function<void(int64_t coins)> onCoins,
          std::function<void()> onFailed) {
    Popups::showLoading(false);
    Model* model = Model::instance;
    if (!model || !model->connect) {
        fail(event, "no command client", onFailed);
        return;
    }
    model->connect->send(
        event, std::move(params),
        [event, onCoins, onFailed](const nlohmann::json& reply) {
            // The lambdas hold copies of the event name and callbacks, as the reply can arrive
            // after send has returned.
            const std::optional<int64_t> coins = coinsOf(event, reply);
            if (!coins) {
                fail(event, "no coin total in the reply", onFailed);
                return;
            }
            Popups::hideLoading();
            if (onCoins) onCoins(*coins);
        },
        [event, onFailed](const std::string& why) { fail(event, why, onFailed); });
}

}  // namespace CoinCommand
