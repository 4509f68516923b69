/*
 * Shows the player's coins and counts towards each new amount. The counter listens to the player's
 * currency signal; onUpdate then tweens the shown value through value and setValue, while
 * updateCurrency sets it at once. counterTarget remembers the amount being counted to, so repeated
 * notices of the same amount do not restart the count.
 */
#include "game/view/lobby/CurrencyCounter.h"

#include "engine/model/GameAssets.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

#include <cstdlib>
#include <stdexcept>

namespace {
// Must agree with current(), which reads coins whatever the type says.
bool knownProperty(const std::string& type) { return type == "coins"; }
}  // namespace

CurrencyCounter::CurrencyCounter(const std::string& type_, const std::string& counterTexture, bool withPlus,
                                 double valueOffset)
    : ImageButton(0, 0, GameAssets::texture(counterTexture), nullptr, true, false), type(type_) {
    if (!knownProperty(type)) {
        throw std::invalid_argument("Counter of type " + type + " is not a defined as propery of PlayerModel");
    }
    enableOverScale = false;
    value_text = view::text(90, 36, "", "font_silver", 32);
    value_text->setPosition(44 + valueOffset, 8);
    addChild(value_text);
    if (withPlus) {
        plusBtn = std::make_shared<ImageButton>(baseImg->width() - 6, 24, GameAssets::texture("counter_plus"));
        plusBtn->minTimeBetweenClicks = 0;
        addChild(plusBtn);
    }
    if (Model::instance && Model::instance->player) {
        // The signal is given this object's plain address, so the destructor has to take the same
        // pair off again.
        Model::instance->player->s_updateCurrencies.add(this, &CurrencyCounter::onUpdate);
    }
}

CurrencyCounter::~CurrencyCounter() {
    if (Model::instance && Model::instance->player) {
        Model::instance->player->s_updateCurrencies.remove(this, &CurrencyCounter::onUpdate);
    }
}

int CurrencyCounter::current() const {
    return Model::instance && Model::instance->player ? Model::instance->player->coins : 0;
}

int CurrencyCounter::set_value(int v) {
    _currentValue = v;
    // Only amounts above the limit read "FREE!"; the limit itself is still shown as a number.
    value_text->setText(v > PlayerModel::FREE_MODE_COIN_AMOUNT ? "FREE!" : std::to_string(v));
    return v;
}

// Leaves counterTarget alone, so the next onUpdate still compares with the amount last counted to.
void CurrencyCounter::updateCurrency() { set_value(current()); }

void CurrencyCounter::onUpdate() {
    const int v = current();
    if (v == counterTarget) return;
    // A change of more than 10 counts for 1 s, a smaller one for 0.25 s: 100 to 150 takes 1 s, 100
    // to 105 takes 0.25 s. The first target is -1, so even a player with 0 coins gets a first
    // update.
    const int d = std::abs(counterTarget - v);
    counterTarget = v;
    pf::Juggler& clock = pf::Juggler::main();
    // Ends the count to the old target, so the new one goes on from the number now shown and no
    // two counts write to it at once.
    clock.removeTweens(this, {"value"});
    clock.tween(std::static_pointer_cast<CurrencyCounter>(shared_from_this()), d > 10 ? 1.0 : 0.25)
        ->animate("value", &CurrencyCounter::value, &CurrencyCounter::setValue, v);
}
