#pragma once
// What the board, its clusters and its pieces ask of the screen around them: whether that screen takes
// input, whether a popup covers it, the flying score and the floating texts drawn over the board, and
// the sounds and particle pops of joins and coins. The level screen derives from this and installs itself
// with setCurrent when it is made; before that (and in board tests without a screen) the default answers
// "touchable, no popup" and draws nothing. Tests install a recorder.
#include <string>

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The level screen's own touchable flag; presses reach the board only while it is set.
    virtual bool levelTouchable() const { return true; }
    virtual bool isPopupShown() const { return false; }
    // Whether a control that the screen draws over the board (its back button) takes a press at this
    // design point; the board then leaves that press alone, so one press never does two things.
    virtual bool controlTakesPressAt(double x, double y) const { return false; }

    virtual void flyScoreToBar(double x, double y, const std::string& text, bool comboBonus) {}
    virtual void floatTextAnimation(double x, double y, const std::string& text, double delay = 0,
                                    const std::string& fontName = "font_silver", int fontSize = 28,
                                    double distance = 90) {}
    virtual void floatTextAnimationElasticLetters(double x, double y, const std::string& text,
                                                  const std::string& fontName, int fontSize, double delay = 0,
                                                  double timeMult = 1, double spacing = 1.05,
                                                  const std::string& floatEase = "easeOutElastic2",
                                                  bool addToStage = false) {}

    virtual void playSound(const std::string& id) {}
    virtual void popParticles(const std::string& name, double x, double y, double duration = 0.03) {}
    virtual void popParticlesAtTarget(const std::string& name, double stageX, double stageY, double duration = 0.03) {}

    // The start card held by the popup registry hears of each build 2.4 s after it; it does nothing with it.
    virtual void puzzleBuiltForStartCard() {}

    // The host in charge; the default one until a screen installs itself (nullptr restores the default).
    static BoardHost& current();
    static void setCurrent(BoardHost* host);
};
