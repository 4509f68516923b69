#pragma once
// The screen on which one puzzle is played. The root view builds it once for the run and slides it in
// at every level start: it holds the back button, the point-and-click HUD, the board, the completion
// animation and the trail of the flying scores, and it answers the board's requests for input state,
// texts, sounds and bursts. It keeps a dashboard and a second points bar that follow every puzzle
// without being shown.
#include <memory>
#include <string>

#include "engine/view/BaseGameLevel.h"
#include "game/view/puzzle/BoardHost.h"

class Brisko;
class Dashboard;
class ImageButton;
class Model;
class PointProgress;
class PuzzleCompleteAnimation;
class PuzzleLayout;
class TextEffects;
namespace pf {
class ParticleSystem;
}

class Level : public BaseGameLevel, public BoardHost {
public:

    static Level* instance;
    // The back button's scale once it has popped in; start-up sets it from the screen's shape.
    static double BACK_BUTTON_SCALE;
    // Seconds a flying score takes to reach the gauge.
    static double POINTS_FLY_TIME;

    Level();
    ~Level() override;

    Model* model = nullptr;
    std::shared_ptr<ImageButton> btn_back;
    std::shared_ptr<Brisko> brisko;
    std::shared_ptr<PuzzleLayout> puzzle;
    std::shared_ptr<Dashboard> dashboard;
    std::shared_ptr<PointProgress> pointProgress;
    std::shared_ptr<PuzzleCompleteAnimation> completeAnimation;
    std::shared_ptr<pf::ParticleSystem> psFly;

    // The back button: asks before leaving.
    void onBackClick();
    // "Leave" was confirmed: back to the lobby.
    void returnToLobby();
    void onPuzzleComplete();
    // The tutorial overlay ended during a puzzle.
    void startAfterTutorial();
    // Writes the puzzle in progress to the save store (never in the point-and-click mode).
    void save(bool onDemand = false);
    void saveOnDemand() { save(true); }
    void restartPuzzle();

    // What the board asks of the screen around it.
    bool levelTouchable() const override;
    bool isPopupShown() const override;
    bool controlTakesPressAt(double x, double y) const override;
    void flyScoreToBar(double x, double y, const std::string& text, bool comboBonus) override;
    void floatTextAnimation(double x, double y, const std::string& text, double delay = 0,
                            const std::string& fontName = "font_silver", int fontSize = 28,
                            double distance = 90) override;
    void floatTextAnimationElasticLetters(double x, double y, const std::string& text, const std::string& fontName,
                                          int fontSize, double delay = 0, double timeMult = 1, double spacing = 1.05,
                                          const std::string& floatEase = "easeOutElastic2",
                                          bool addToStage = false) override;
    void playSound(const std::string& id) override;
    void popParticles(const std::string& name, double x, double y, double duration = 0.03) override;
    void popParticlesAtTarget(const std::string& name, double stageX, double stageY, double duration = 0.03) override;

protected:
    void levelTransitionInStarted() override;
    void levelTransitionInCompleted() override;

private:
    void addEffect(const std::shared_ptr<pf::DisplayObject>& effect);
    void onLeaveConfirmPressed();
    void onLeaveStay();

    // Set while this screen's leave dialog is open.
    bool leaveAsked_ = false;
    bool leaveHooked_ = false;
    std::unique_ptr<TextEffects> texts_;
};
