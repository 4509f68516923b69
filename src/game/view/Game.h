#pragma once
// The root of the display list: it hands the engine's root-view base the game's model, lobby and
// level screen, loads the preloader's files and then the main assets behind the preloader, starts the
// model, lays the background and the board backdrop under the screens (and installs itself as their
// ScreenBackground), the popup layer, the popup registry, the tutorial, the tooltip and a cover over
// them, and opens popups for the model's shop and invite requests. The display list builds it once; it
// lives for the run.
#include "engine/view/BaseGame.h"
#include "game/view/common/ScreenBackground.h"

#include <memory>
#include <string>
#include <vector>

namespace pf {
class Image;
class Quad;
class Scale9Image;
class Texture;
}  // namespace pf
class GameAssets;
class MenuSettings;
class Popups;
class PopupManager;
class ScreenTransition;
class Preloader;
class ToolTip;
class Tutorial;
class TutorialHost;

class Game : public BaseGame, public ScreenBackground {
public:

    static Game* instance;
    static std::shared_ptr<pf::Texture> game_bg_tex;
    // Address of the remote asset server, read from the settings when the root is built; nothing in
    // the game loads from it.
    static std::string remoteAssetHost;
    static const std::vector<std::string>& particleNames();
    // Texture pixels per design point of the game's asset managers.
    static constexpr double kAssetsScale = 1.5;
    // The main step's files in their load order, as paths before the version query (the experience
    // table carries its own query with the current time).
    static std::vector<std::string> mainAssetPaths();
    static const std::vector<std::string>& soundNames();

    Game();
    ~Game() override;

    void preloaderAssets();
    void onPreLoaderReady();
    void loadSounds();
    void loadSound(const std::string& name);
    void openCoinShop();
    void openInvite();
    void openHelpersShop();
    void changeBGSize(int width, int height, double xOffset = 0, double yOffset = 0, double time = 0.5) override;
    void changeBGColor(uint32_t color, double alpha) override;
    void onAskMerge();

    std::shared_ptr<Preloader> preloader;
    std::shared_ptr<ToolTip> tooltip;
    std::shared_ptr<pf::Quad> cover;
    std::shared_ptr<pf::Image> bgImage;
    std::shared_ptr<pf::Scale9Image> bgColor;
    std::shared_ptr<pf::Scale9Image> bgIndent;
    std::shared_ptr<MenuSettings> menuSettings;
    std::shared_ptr<PopupManager> popupManager;
    std::unique_ptr<Popups> popups;
    std::shared_ptr<Tutorial> tutorial;
    // Hands the lobby and the level screen back when the tutorial ends.
    std::unique_ptr<TutorialHost> tutorialHost;
    std::unique_ptr<ScreenTransition> screenTransition;

    // Frame-loop time (ms) at which the preloader began to fade over the lobby; 0 before.
    double lobbyShownAt = 0;

protected:
    void enqueueMainAssets() override;
    void initModel() override;
    void initUnderUI() override;
    void initOverUI() override;

private:
    void decodeMainPicturesAhead();
    void stopWaitingForPreloaderFiles();

    // The manager of the preloader's files and the listener that starts the main pictures once
    // they are in.
    std::weak_ptr<GameAssets> preloaderManager_;
    uint64_t preloaderLoaded_ = 0;
};
