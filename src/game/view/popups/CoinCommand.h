#pragma once
// A command to the game server whose reply carries the player's new coin total ("buy_helpers",
// "claim_daily", "invite_friends_reward"), run behind the wait overlay. The overlay goes up when the
// command is sent and down when it ends, and it ends exactly once: with a valid total handed to
// onCoins, or with the player told in the alert popup and onFailed run. A reply is valid only when its
// "coins" is a whole number of 0 or more; an error reply, a reply that is not a JSON object, a failed
// transport and a request that outlives the HTTP client's time-out all end as failures, so no balance
// is set and nothing is granted from them. A popup that sends another such command calls send; the
// senders never read "coins" themselves.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace CoinCommand {

// What the alert says when a command failed.
inline constexpr const char* FAILED_TEXT = "THE GAME SERVER COULD NOT BE REACHED.\nPLEASE TRY AGAIN LATER.";

// The reply's coin total, or nothing (with a log line naming the command) when it carries none.
std::optional<int64_t> coinsOf(const std::string& event, const nlohmann::json& reply);

// Puts up the wait overlay (not darkened) and sends the command through the model's command client.
void send(const std::string& event, nlohmann::json params, std::function<void(int64_t coins)> onCoins,
          std::function<void()> onFailed = {});

}  // namespace CoinCommand
