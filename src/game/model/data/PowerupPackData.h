#pragma once
// A pack of one helper sold for coins. The shop catalogue keeps one per helper id.

struct PowerupPackData {
    int amount = 0;
    int priceInCoins = 0;
};
