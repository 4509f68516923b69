#pragma once
// Login identifiers of the player. The model fills the guest id from the save file at start-up;
// the account-merge answer lands in `merge`. An empty optional stands for an identifier never set.
#include <optional>
#include <string>

struct LoginOptions {
    std::optional<std::string> fbuid;
    std::optional<std::string> googleid;
    std::optional<std::string> deviceid;
    std::optional<std::string> name;
    std::optional<std::string> merge;
    std::optional<std::string> guestid;
};
