#pragma once
// The mascot's picture with two eyes that wander about their rest positions, taking a new look
// every 3 seconds on the main animation clock. The lobby's logo and the tutorial overlay each build
// one; the wandering runs for as long as its owner keeps it.
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace pf {
class Image;
struct Token;
}  // namespace pf

class Pimbo : public pf::Sprite {
public:
    explicit Pimbo(const std::string& textureName);
    ~Pimbo() override;

    // Moves the eyes to their rest positions; with startAnimation the wandering begins.
    void initEyes(double leftX, double leftY, double rightX, double rightY, bool startAnimation = true);
    // One look: from the rest positions when isMain (and then again 3 s later), else a small
    // twitch from where the eyes stand.
    void animateEyeMovement(bool isMain = true);

    std::shared_ptr<pf::Image> eyeWhite;
    std::shared_ptr<pf::Image> leftEye;
    std::shared_ptr<pf::Image> rightEye;
    std::shared_ptr<pf::Image> img;
    bool isCenter = true;

private:
    std::shared_ptr<pf::Token> lookTimer_;
};
