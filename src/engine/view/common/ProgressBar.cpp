/*
 * Shows a fraction by masking a full-size fill: the bar sprite holds the whole image, and set_prog
 * reshapes the one clipQuad that serves as its mask. The constructor, setProg and the first
 * setBarTip all go through set_prog, so mask, tip and signal stay in step. The tip is added beside
 * the masked sprite and is not clipped, while the highlight goes inside it and is.
 */
#include "engine/view/common/ProgressBar.h"

#include "engine/model/GameAssets.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

ProgressBar::ProgressBar(std::shared_ptr<pf::Texture> fullTexture, bool _isVertical, bool _useSignalOnProg)
    : barTex(std::move(fullTexture)), isVertical(_isVertical), useSignalOnProg(_useSignalOnProg) {
    setTouchable(false);
    barImg = std::make_shared<pf::Image>(barTex);
    maxWidth = barImg->quadWidth();
    maxHeight = barImg->quadHeight();
    bar = std::make_shared<pf::Sprite>();
    bar->addChild(barImg);
    addChild(bar);
    clipQuad = std::make_shared<pf::Quad>(1, 1);
    set_prog(0);
}

double ProgressBar::set_prog(double p) {
    if (p > 1) p = 1;
    // Goes out before currentProg changes, so a listener that reads prog() still gets the previous
    // fraction.
    if (useSignalOnProg) s_on_progress.dispatch(static_cast<int>(std::floor(p * 100)));
    currentProg = p;

    // A fraction below 0 shows nothing rather than a mask of negative size.
    const double shown = std::max(p, 0.0);
    double maskWidth;
    if (isVertical) {
        maskWidth = maxWidth;
        clipQuad->setPosition(0, maxHeight * (1 - shown));
        clipQuad->readjustSize(maxWidth, maxHeight * shown);
    } else {
        maskWidth = maxWidth * shown;
        clipQuad->setPosition(0, 0);
        clipQuad->readjustSize(maskWidth, maxHeight + 2);
    }

    if (barTip) {
        const double e = tipScaleEdges;
        if (p < 0.01 || p > 0.99) {
            barTip->setVisible(false);
        } else {
            barTip->setVisible(true);
            double s = 1;
            // With e = 0.12, p = 0.03 gives a tip at a quarter of its height and p = 0.94 gives
            // half.
            if (p < e) s = p / e;
            else if (p > 1 - e) s = (1 - p) / e;
            barTip->setScaleY(s);
        }
        barTip->setX(maskWidth - 2);
    }
    bar->setMask(clipQuad);
    return p;
}

void ProgressBar::setBarTip(const std::string& tex, double _tipScaleEdges) {
    tipScaleEdges = _tipScaleEdges;
    // A bar that already has a tip uses the new ramp width from the next set_prog on.
    if (barTip) return;
    barTip = GameAssets::image(tex);
    barTip->setPivotX(0);
    barTip->setPivotY(barTip->quadHeight() / 2);
    barTip->setY(maxHeight / 2);
    addChild(barTip);
    set_prog(currentProg);
}

void ProgressBar::createBarHighlight() {
    barHighlight = std::make_shared<pf::Image>(barTex);
    barHighlight->setBlendMode("screen");
    barHighlight->setAlpha(0);
    bar->addChild(barHighlight);
}
