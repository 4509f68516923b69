#pragma once
// A panel for the top of the level screen that slides down to open: the helper buttons with their
// counts, the preview button, the edges toggle, the pause and find-pieces buttons and a points bar,
// plus the puzzle timer, daily timer, combo timer, blind bonus, picture preview and time bar that it
// keeps without showing. The level screen owns one off the display, resets it at every entry and
// pauses it on leaving and on completion; its listeners follow every puzzle all the same.
#include <memory>

#include "platform/display/Sprite.h"

class ArrangeButton;
class BoardControls;
class BlindBonus;
class ComboTimer;
class DailyTimer;
class EdgesToggleButton;
class ImageButton;
class ImagePreview;
class Model;
class PauseButton;
class PointProgress;
class PUBase;
class PUEdges;
class PUMagent;
class PURotate;
class PuzzleCompletionProgress;
class PuzzleTimer;
namespace pf {
class Image;
class TextField;
}  // namespace pf

class Dashboard : public pf::Sprite {
public:
    Dashboard();
    ~Dashboard() override;

    // The board whose edges filter the toggle switches and whose drag the panel's moves end.
    void setBoard(BoardControls* board) { board_ = board; }
    // Called when the level screen starts to slide in.
    void reset();
    // On leaving and on completion: the timers stop.
    void pause();
    void onPuzzleStarted();
    void onUpdatePowerups();
    void onPowerupActivated(int id);
    void onEdgesToggle();
    void onPauseClick();
    void onOpenClose();
    void closeNow();
    void onFindPieces();

    Model* model = nullptr;
    bool isOpen = false;
    double inY = -92;
    double outY = 0;

    std::shared_ptr<ImageButton> openButton;
    std::shared_ptr<pf::Image> arrow;
    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<pf::Sprite> puContainer;
    std::shared_ptr<pf::Image> powerup_bgs;
    std::shared_ptr<PUMagent> powerupMagnet;
    std::shared_ptr<PUEdges> powerupEdges;
    std::shared_ptr<PURotate> powerupRotate;
    std::shared_ptr<pf::TextField> powerupManget_count, powerupEdges_count, powerupRotate_count;
    std::shared_ptr<EdgesToggleButton> edgesButton;
    std::shared_ptr<pf::Image> edgesButtonPlaceholder;
    std::shared_ptr<pf::Image> edgesHighlights;
    std::shared_ptr<PauseButton> pauseButton;
    std::shared_ptr<ArrangeButton> arrangeButton;
    std::shared_ptr<PUBase> previewButton;
    std::shared_ptr<PointProgress> pointProgress;
    std::shared_ptr<PuzzleTimer> timer;
    std::shared_ptr<PuzzleCompletionProgress> puzzleCompletionProgress;
    std::shared_ptr<DailyTimer> dailyTimer;
    std::shared_ptr<ComboTimer> comboTimer;
    std::shared_ptr<BlindBonus> blindBonus;
    std::shared_ptr<ImagePreview> imagePreview;

private:
    // Whether the puzzle in play belongs to an extra group, which runs without timers.
    bool isExtraPuzzle() const;
    int puzzleSeconds() const;

private:
    BoardControls* board_ = nullptr;
};
