#pragma once
// Small building helpers the views share: text fields set up the way the popups use them, images
// centred on a point (the one centredImage of the game), a sound by id and a plain spin of a display
// object on the main animation clock. Labels are upper-cased by Tools::upper.
#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pf {
class Image;
class ParticleSystem;
class TextField;
}  // namespace pf

namespace view {

// A text field of w by h in font at size and colour; centred both ways, untouchable.
std::shared_ptr<pf::TextField> text(double w, double h, const std::string& content, const std::string& font,
                                    double size, uint32_t color = 0xffffff, bool shrinkToFit = false);
// The named texture's image with its pivot at its centre, at (x, y) and scale.
std::shared_ptr<pf::Image> centredImage(const std::string& texture, double x, double y, double scale = 1);
// Gives an image another texture, resized to it and centred on its pivot again.
void retexture(pf::Image& image, const std::string& texture);
void playSound(const std::string& id);
// A new particle system of the loaded description name, or null with a log line when none is loaded.
std::shared_ptr<pf::ParticleSystem> particleSystem(const std::string& name);
// Turns o endlessly by `turns` full turns every `seconds`, linear; a new spin replaces the old one.
void spin(const std::shared_ptr<pf::DisplayObject>& o, double turns, double seconds);
void stopSpin(const std::shared_ptr<pf::DisplayObject>& o);

}  // namespace view
