#pragma once
// Player levels at which features open; kept for the helper shop and gold features, which no road
// of this build reaches.
class TrindleUnlockLevels {
public:
    static constexpr int UNLOCK_LEVEL_HELPER_SHOP = 3;
    static constexpr int UNLOCK_LEVEL_GOLD = 0;
};
