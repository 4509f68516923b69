/*
 * Links a helper button to the player and runs its delayed tooltip. A click hands the button's id
 * to activatePowerup, while server clock ticks compare their time with showTooltipTime and raise
 * the tooltip once it is reached. The clock listener added in the constructor is removed in the
 * destructor.
 */
#include "game/view/puzzle/PUBase.h"

#include "engine/model/GameAssets.h"
#include "engine/model/ServerClock.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ToolTip.h"

PUBase::PUBase(double x, double y) : ImageButton(x, y, GameAssets::texture("pu_base")) {
    hoverScaleAmount = 0.04;
    clickScaleAmount = 0.3;
    setScaleX(0.9);
    setScaleY(0.9);
    if (Model::instance && Model::instance->player) {
        player_ = Model::instance->player.get();
        s_clickId.add(player_, &PlayerModel::activatePowerup);
    }
    ServerClock::s_out_timerTick.add(this, &PUBase::onTimerTick);
}

PUBase::~PUBase() { ServerClock::s_out_timerTick.remove(this, &PUBase::onTimerTick); }

void PUBase::onTimerTick(double time) {
    // Zero or less means no tooltip is pending; clearing the time below makes one request fire
    // once.
    if (showTooltipTime <= 0 || time < showTooltipTime) return;
    showTooltipTime = 0;
    ToolTip::s_show.dispatch(x() + 98, y() + 15, description);
    tipShown = true;
}

void PUBase::hideTip() {
    showTooltipTime = 0;
    if (tipShown) ToolTip::s_hide.dispatch();
}
