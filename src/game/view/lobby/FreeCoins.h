#pragma once
// The lobby's free-coins button: a coin badge whose text pulses every 2 seconds while a light sweep
// crosses it. The lobby builds one, hands its tap to the invite request and starts and stops the
// idle animation with its screen events.
#include "engine/view/common/ButtonMechanic.h"

#include <memory>

class LightSweep;
namespace pf {
class Image;
}

class FreeCoins : public ButtonMechanic {
public:
    explicit FreeCoins(double x = 0, double y = 0);
    ~FreeCoins() override;

    void startIdleAnimation();
    void stopIdleAnimation();

    std::shared_ptr<pf::Image> freeCoinsBG;
    std::shared_ptr<LightSweep> lightSweep;
    std::shared_ptr<pf::Image> coinsText;

private:
    void pulse();
};
