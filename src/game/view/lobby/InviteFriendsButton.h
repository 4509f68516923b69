#pragma once
// The lobby's invite button: a round badge that a light sweep crosses every 2 seconds. The lobby
// builds one, hands its tap to the invite request and starts and stops the sweep with its screen
// events.
#include "engine/view/common/ButtonMechanic.h"

#include <memory>

class LightSweep;
namespace pf {
class Image;
}

class InviteFriendsButton : public ButtonMechanic {
public:
    explicit InviteFriendsButton(double x = 0, double y = 0);

    void startIdleAnimation();
    void stopIdleAnimation();

    std::shared_ptr<pf::Image> btnBG;
    std::shared_ptr<LightSweep> lightSweep;
    std::shared_ptr<pf::Image> inviteText;
};
