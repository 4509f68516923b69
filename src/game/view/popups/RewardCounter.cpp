/*
 * Shows a number over an image and can count it up by tweening. Every change passes through
 * set_value, which keeps the stored number and the text in step.
 */
#include "game/view/popups/RewardCounter.h"

#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

RewardCounter::RewardCounter(const std::string& counterTex, double textWidth, double textHeight, double textX,
                             double textY) {
    img = view::centredImage(counterTex, 0, 0);
    addChild(img);
    valueText = view::text(textWidth, textHeight, "", "font_bigNumbers", 46, 0xffffff, true);
    valueText->alignPivot();
    valueText->setPosition(textX, textY);
    addChild(valueText);
}

int RewardCounter::set_value(int v) {
    _currentValue = v;
    valueText->setText(v == 0 ? "" : std::to_string(v));
    return v;
}

void RewardCounter::animateToValue(int v, int startValue, bool playSound) {
    if (playSound) view::playSound("sfx_coinCounter");
    // The start value is stored before the tween is made, because the tween reads its starting
    // point through value(). Fractions are cut on the way, so 9.9 shows as 9.
    if (startValue != -1) set_value(startValue);
    pf::Juggler::main().removeTweens(this);
    pf::Juggler::main()
        .tween(std::static_pointer_cast<RewardCounter>(shared_from_this()), 0.5)
        ->animate("value", &RewardCounter::value, &RewardCounter::setValue, v);
}
