#include "game/view/puzzle/TextEffects.h"

#include <cmath>
#include <numbers>
#include <algorithm>
#include <vector>

#include "engine/Logger.h"
#include "engine/model/pooling/Pool.h"
#include "game/view/common/ViewTools.h"
#include "game/view/puzzle/FloatyTextField.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Transitions.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/BitmapFont.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// The letters' box of the letter-by-letter text, and the scale it is shown at.
constexpr double kLettersW = 120, kLettersH = 40, kLettersScale = 2.2;
// Where the first line's letters rise to, in the sprite's own coordinates.
constexpr double kLettersRiseTo = -50;

// For each letter of a glyph sprite: the letters of the line directly above that stand over it (their
// widths overlapping, give or take a tenth of its width).
struct LetterAbove {
    std::vector<int> above;
};

std::vector<LetterAbove> lettersAbove(pf::Sprite& sprite) {
    const int n = sprite.numChildren();
    std::vector<double> lineYs;
    std::vector<int> lineOf(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const double y = sprite.getChildAt(i)->y();
        if (lineYs.empty() || std::abs(y - lineYs.back()) > 1e-6) lineYs.push_back(y);
        lineOf[size_t(i)] = int(lineYs.size()) - 1;
    }
    std::vector<pf::Rectangle> boxes;
    for (int i = 0; i < n; ++i) boxes.push_back(sprite.getChildAt(i)->bounds(&sprite));
    std::vector<LetterAbove> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int line = lineOf[size_t(i)];
        if (line == 0) continue;
        // A tenth of a letter's width either side: letters pop a little past their full size.
        const pf::Rectangle& me = boxes[size_t(i)];
        const double margin = me.width * 0.1;
        for (int a = 0; a < n; ++a) {
            if (lineOf[size_t(a)] != line - 1) continue;
            const pf::Rectangle& other = boxes[size_t(a)];
            if (other.x - margin < me.right() && me.x - margin < other.right()) out[size_t(i)].above.push_back(a);
        }
    }
    return out;
}

}  // namespace

TextEffects::TextEffects(pf::DisplayObjectContainer& screen, pf::Juggler& juggler, AddEffect addEffect)
    : screen_(screen), juggler_(juggler), addEffect_(std::move(addEffect)) {}

std::shared_ptr<pf::Sprite> TextEffects::glyphSprite(const std::string& fontName, double size, double w, double h,
                                                     const std::string& text, double spacing) {
    std::shared_ptr<pf::Sprite> sprite;
    if (auto font = pf::BitmapFont::get(fontName)) {
        pf::TextFormat format;
        format.size = size;
        format.letterSpacing = spacing;
        // The text fits its box: a greeting of two words takes two lines, both inside the box.
        format.autoScale = true;
        sprite = font->createSprite(w, h, text, format);
    }
    if (!sprite) {
        Logger::log("Font " + fontName + " is not loaded; the text \"" + text + "\" is not shown");
        sprite = std::make_shared<pf::Sprite>();
    }
    sprite->setPivotX(w / 2);
    sprite->setPivotY(h / 2);
    sprite->setTouchable(false);
    return sprite;
}

void TextEffects::floatText(double x, double y, const std::string& text, double delay, const std::string& fontName,
                            int fontSize, double distance) {
    auto field = Pool::pop<FloatyTextField>();
    field->setText(text);
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setTouchable(false);
    // At its largest (scale 1.5) and risen by distance, the text stays inside the screen.
    const pf::Point at = view::insideVisibleArea(screen_, x, y, 60 * 1.5, 20 * 1.5, distance);
    field->setPosition(at.x, at.y);
    field->setScaleX(0.1);
    field->setScaleY(0.1);
    field->setAlpha(0);
    field->setRotation(-50 * kDegToRad);
    field->setVisible(true);
    addEffect_(field);
    pf::TweenOptions pop;
    pop.delay = delay;
    pop.transition = "easeOutBack";
    juggler_.tween(field, 0.5, std::move(pop))->rotateTo(0).fadeTo(1).scaleTo(1.5);
    pf::TweenOptions rise;
    rise.delay = delay;
    rise.transition = "easeOut";
    rise.onComplete = [field] {
        field->removeFromParent();
        Pool::push(field);
    };
    juggler_.tween(field, 2, std::move(rise))->moveToY(at.y - distance);
    pf::TweenOptions fade;
    fade.delay = delay + 1.5;
    fade.transition = "easeOutSine";
    juggler_.tween(field, 0.4, std::move(fade))->fadeTo(0);
}

void TextEffects::elasticLetters(double x, double y, const std::string& text, const Letters& how) {
    auto sprite = glyphSprite(how.fontName, how.fontSize, kLettersW, kLettersH, text, how.spacing);
    const int n = sprite->numChildren();
    // Its box at its scale, letters risen from their line to the rise's end, stays inside the screen.
    const double firstLineY = n > 0 ? sprite->getChildAt(0)->y() : 0.0;
    const double rise = n > 0 ? (firstLineY - kLettersRiseTo) * kLettersScale : 0.0;
    const pf::Point at = view::insideVisibleArea(screen_, x, y, kLettersW / 2 * kLettersScale,
                                                 kLettersH / 2 * kLettersScale, rise);
    sprite->setPosition(at.x, at.y);
    sprite->setScaleX(kLettersScale);
    sprite->setScaleY(kLettersScale);
    const std::vector<LetterAbove> above = lettersAbove(*sprite);
    const std::string ease = pf::Transitions::has(how.floatEase) ? how.floatEase : "easeOutElastic2";
    double d = how.delay;
    for (int i = 0; i < n; ++i, d += 0.08) {
        auto glyph = sprite->getChildAt(i);
        // Each line rises by the first line's rise, so the lines keep their places one under another.
        const double riseTo = kLettersRiseTo + (glyph->y() - firstLineY);
        glyph->setScaleX(0.1);
        glyph->setScaleY(0.1);
        glyph->setAlpha(0);
        pf::TweenOptions pop;
        pop.delay = d;
        pop.transition = "easeOutBack";
        juggler_.tween(glyph, 0.5 * how.timeMult, std::move(pop))->rotateTo(0).fadeTo(1).scaleTo(1);
        pf::TweenOptions up;
        up.delay = d;
        up.transition = ease;
        if (!above[size_t(i)].above.empty()) {
            // The letters above were moved earlier in this same frame (they started first).
            std::vector<std::shared_ptr<pf::DisplayObject>> over;
            for (int a : above[size_t(i)].above) over.push_back(sprite->getChildAt(a));
            std::weak_ptr<pf::DisplayObject> self = glyph;
            up.onUpdate = [self, over = std::move(over)] {
                auto me = self.lock();
                if (!me || !me->parent()) return;
                // As it stands now (popping past its full size, perhaps): its top below their bottoms.
                const pf::Rectangle mine = me->bounds(me->parent());
                double push = 0;
                for (const auto& o : over) {
                    const pf::Rectangle theirs = o->bounds(me->parent());
                    if (theirs.x < mine.right() && mine.x < theirs.right())
                        push = std::max(push, theirs.bottom() - mine.y);
                }
                if (push > 0) me->setY(me->y() + push + 0.01);
            };
        }
        juggler_.tween(glyph, 2 * how.timeMult, std::move(up))->moveToY(riseTo);
        pf::TweenOptions fade;
        fade.delay = 1.5 * how.timeMult + d;
        fade.transition = "easeOutSine";
        juggler_.tween(glyph, 0.4 * how.timeMult, std::move(fade))->fadeTo(0);
    }
    if (how.addToStage && screen_.stage()) screen_.stage()->addChild(sprite);
    else addEffect_(sprite);
    juggler_.delayCall(d + 3, [sprite] { sprite->removeFromParent(true); });
}
