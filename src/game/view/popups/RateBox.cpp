/*
 * Lets the player light up and click one of a row of hearts, then thanks them. Each heart carries
 * its index as id and reports it through its roll-in, roll-out and click signals to this box. The
 * locked flag governs all three handlers: the first click sets it, and from then on hovering and
 * clicking change nothing until reset clears it. The check mark is animated by the global juggler,
 * so its tween has to be removed when the box is reset or destroyed.
 */
#include "game/view/popups/RateBox.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace {

// Stretches and tints a plain image into a strip 3 wide and 50 high. It starts at y -22, above the
// box, and is added before the background, which therefore covers its lower part.
std::shared_ptr<pf::Image> rope(double x) {
    auto strip = GameAssets::image("bg_color_plain");
    strip->readjustSize(3, 50);
    strip->setColor(0x51240E);
    strip->setPosition(x, -22);
    return strip;
}

}  // namespace

RateBox::RateBox() {
    ropeLeft = rope(15);
    addChild(ropeLeft);
    ropeRight = rope(138);
    addChild(ropeRight);
    bg = GameAssets::image("ratePuzzle");
    addChild(bg);
    for (int i = 0; i < int(hearts.size()); ++i) {
        // Hearts sit 28 apart, at x 24, 52, 80, 108 and 136.
        auto heart = std::make_shared<ImageButton>(24 + 28 * i, 42, GameAssets::texture("rateHeart"));
        heart->id = i;
        heart->enableOverScale = false;
        heart->clickScaleAmount = -0.1;
        heart->setAlpha(DIM_ALPHA);
        heart->s_rollInId.add(this, &RateBox::onHeartRollIn);
        heart->s_rollOutId.add(this, &RateBox::onHeartRollOut);
        heart->s_clickId.add(this, &RateBox::onHeartClick);
        addChild(heart);
        hearts[size_t(i)] = heart;
    }
    title = view::text(200, 30, "RATE PUZZLE", "font_silver", 22);
    title->alignPivot();
    title->setPosition(80, 13);
    addChild(title);
    vee = view::centredImage("complete_checkmark", 162, 14, 0.4);
    vee->setVisible(false);
    addChild(vee);
}

// The heart signals hold raw pointers to this box, and the hearts are shared, so the listeners are
// removed in case a heart outlives it.
RateBox::~RateBox() {
    pf::Juggler::main().removeTweens(vee);
    for (const auto& heart : hearts) {
        heart->s_rollInId.remove(this, &RateBox::onHeartRollIn);
        heart->s_rollOutId.remove(this, &RateBox::onHeartRollOut);
        heart->s_clickId.remove(this, &RateBox::onHeartClick);
    }
}

void RateBox::reset() {
    locked = false;
    for (const auto& heart : hearts) heart->setAlpha(DIM_ALPHA);
    title->setText("RATE PUZZLE");
    // The tween goes before the mark is hidden, so an unfinished growth does not carry on unseen.
    // The scale needs no reset because the next click starts it from 0.
    pf::Juggler::main().removeTweens(vee);
    vee->setVisible(false);
}

void RateBox::onHeartRollIn(int id) {
    if (locked) return;
    // With id 2, hearts 0, 1 and 2 become opaque while 3 and 4 are dimmed, so moving left also
    // turns hearts off.
    for (int i = 0; i < int(hearts.size()); ++i) hearts[size_t(i)]->setAlpha(i <= id ? 1 : DIM_ALPHA);
}

void RateBox::onHeartRollOut(int) {
    if (locked) return;
    for (const auto& heart : hearts) heart->setAlpha(DIM_ALPHA);
}

// Which heart was clicked is not used. Locking first keeps the hearts lit by the hover as they
// are, since the following roll-out is then ignored.
void RateBox::onHeartClick(int) {
    if (locked) return;
    locked = true;
    vee->setVisible(true);
    vee->setScale(0);
    pf::TweenOptions grow;
    grow.transition = "easeOutBack";
    pf::Juggler::main().tween(vee, 0.5, std::move(grow))->scaleTo(0.4);
    title->setText("THANKS!");
}
