#pragma once
// A straight bar that shows a fraction by revealing its fill texture from the left (or from the
// bottom), with an optional tip at the fill's edge and an optional highlight over the fill. Views
// own their bars and set or tween `prog`; the lobby's level bar, the preloader and the board's
// point and completion bars are ProgressBars.
#include "platform/display/Sprite.h"
#include "signals/Signal1.h"

#include <memory>
#include <string>

namespace pf {
class Image;
class Quad;
class Texture;
}  // namespace pf

class ProgressBar : public pf::Sprite {
public:
    explicit ProgressBar(std::shared_ptr<pf::Texture> fullTexture, bool _isVertical = false,
                         bool _useSignalOnProg = false);

    // Caps the fraction at 1 (there is no lower cap), reshapes the mask and places the tip.
    double set_prog(double p);
    double get_prog() const { return currentProg; }
    // Tween-friendly names of the same property.
    double prog() const { return currentProg; }
    void setProg(double p) { set_prog(p); }

    // Takes the ramp width; adds the tip image named tex only when the bar has none yet.
    void setBarTip(const std::string& tex, double _tipScaleEdges = 0.12);
    // Adds a "screen"-blended copy of the fill over it at alpha 0, for the caller to flash.
    void createBarHighlight();

    std::shared_ptr<pf::Texture> barTex;
    double maxWidth = 0;
    double maxHeight = 0;
    std::shared_ptr<pf::Sprite> bar;
    std::shared_ptr<pf::Image> barImg;
    std::shared_ptr<pf::Quad> clipQuad;
    bool isVertical;
    double currentProg = 0;
    std::shared_ptr<pf::Image> barTip;
    double tipScaleEdges = 0.12;
    std::shared_ptr<pf::Image> barHighlight;
    bool useSignalOnProg;
    // Raised by every set with the fraction as a whole percentage, when useSignalOnProg is on.
    Signal1<int> s_on_progress;
};
