#pragma once
// The common base of the helper buttons: a button on the helper base whose click with its id spends one
// helper of the player's stock, and which can raise its tooltip when a show time on the server clock
// is due. The dashboard owns the three helper buttons and a plain one as its preview button.
#include <string>

#include "engine/view/common/ImageButton.h"

class PlayerModel;

class PUBase : public ImageButton {
public:
    PUBase(double x = 0, double y = 0);
    ~PUBase() override;

    // Raises the tooltip when its show time has come.
    void onTimerTick(double time);
    void hideTip();

    std::string description;
    double showTooltipTime = 0;
    bool tipShown = false;

protected:
    PlayerModel* player_ = nullptr;
};
