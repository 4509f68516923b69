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
// Sets the text of a field that sizes itself to its text in both directions: laid out from its top
// left corner without wrapping, then its box made as large as the drawn text.
void setSelfSizedText(pf::TextField& field, const std::string& content);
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

// Where an effect centred on (x, y) in `space` may stand so that, at its largest (halfWidth by
// halfHeight about its centre) and after rising by `rise`, it stays a margin inside the part of the
// screen the window shows: moved in from the sides and down from the top as far as needed, never
// otherwise. Without a stage the point is kept.
pf::Point insideVisibleArea(const pf::DisplayObject& space, double x, double y, double halfWidth, double halfHeight,
                            double rise = 0);
// The scale, at most 1, at which a box of width by height in `space` fits that same margin inside the
// part of the screen the window shows. Without a stage, 1.
double scaleToFitVisibleArea(const pf::DisplayObject& space, double width, double height);

}  // namespace view
