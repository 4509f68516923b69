#pragma once
// The level screen's texts over the board: the floating text (a pooled field that pops in turning,
// rises and fades), the letter-by-letter text (a glyph sprite whose letters pop and rise one after
// another) and the glyph sprite the flying score is made of.
//
// Rule: an effect is placed so that at its largest, and risen as far as it rises, it stays inside the
// screen's visible area; and the letters of a text laid out on several lines never rise into the line
// above: a letter keeps at least its resting distance below every letter of the line above it that
// stands over it, whatever moment of its own rise each of them is at (a later letter is at another
// moment of its elastic swing than the letter above it, and that swing is wider than the gap between
// the lines).
//
// The screen hands in itself (for the visible area and the stage), the clock the effects run on and how
// a new effect goes onto it; nothing here reaches the screen any other way. A new effect builds its
// display object, places it with the same visible-area helper and hands it to addEffect.
#include <functional>
#include <memory>
#include <string>

namespace pf {
class DisplayObject;
class DisplayObjectContainer;
class Juggler;
class Sprite;
}  // namespace pf

class TextEffects {
public:
    using AddEffect = std::function<void(const std::shared_ptr<pf::DisplayObject>&)>;

    TextEffects(pf::DisplayObjectContainer& screen, pf::Juggler& juggler, AddEffect addEffect);

    // A sprite of one child per glyph of text, laid out centred in a w by h box with its pivot at the
    // box's centre, untouchable; an empty sprite (and a log line) when the font is not loaded.
    static std::shared_ptr<pf::Sprite> glyphSprite(const std::string& fontName, double size, double w, double h,
                                                   const std::string& text, double spacing);

    // A pooled text that pops in at (x, y) after delay, rises by distance over 2 s and fades.
    void floatText(double x, double y, const std::string& text, double delay, const std::string& fontName,
                   int fontSize, double distance);

    struct Letters {
        std::string fontName;
        int fontSize = 0;
        double delay = 0;
        double timeMult = 1;
        double spacing = 1.05;
        std::string floatEase = "easeOutElastic2";
        bool addToStage = false;
    };
    // The text at (x, y) whose letters pop in 0.08 s apart and rise to y -50 of the sprite (each line
    // keeping its place below the one above); gone 3 s after its last letter started.
    void elasticLetters(double x, double y, const std::string& text, const Letters& how);

private:
    pf::DisplayObjectContainer& screen_;
    pf::Juggler& juggler_;
    AddEffect addEffect_;
};
