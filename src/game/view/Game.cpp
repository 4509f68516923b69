/*
 * Runs the game from its first asset load to the working screens, and owns the layers that lie
 * under and over them. The constructor queues the preloader's files; when they are in, the splash
 * appears and the main load begins, with its pictures already being decoded. The model is then
 * initialised, connected to the popup handlers and logged in as a guest. The under and over layers
 * are built by separate steps, and the background panels can later be moved and recoloured by
 * tweens. The destructor undoes the signal, listener and host connections that refer to this
 * object.
 */
#include "game/view/Game.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "engine/model/UsersModel.h"
#include "game/model/GameConfig.h"
#include "game/model/Model.h"
#include "game/model/ShopModel.h"
#include "game/view/MenuSettings.h"
#include "game/view/Preloader.h"
#include "game/view/common/ScreenTransition.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ToolTip.h"
#include "game/view/TrindleAssetVersions.h"
#include "game/view/Tutorial.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/popups/PopupHelpersShop.h"
#include "game/view/popups/PopupInvite.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/PopupWelcomeOffer.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/assets/PictureHandOver.h"
#include "platform/display/Stage.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Scale9Image.h"

#include <cmath>


Game* Game::instance = nullptr;
std::shared_ptr<pf::Texture> Game::game_bg_tex;
std::string Game::remoteAssetHost;

// Each name becomes a .pex path in mainAssetPaths, while initModel loads the systems by the prefix
// "ps_", so a new name needs that prefix.
const std::vector<std::string>& Game::particleNames() {
    static const std::vector<std::string> names = {
        "ps_starsSparkle", "ps_popFaster", "ps_firework",    "ps_sparkle_swirl", "ps_magnet", "ps_imagePreview",
        "ps_pop",          "ps_pixels",    "ps_stars",       "ps_drop",          "ps_roundStarsBurst",
        "ps_winCoins",     "ps_winStars",  "ps_winCoinsWhite", "ps_shopSparkle", "ps_gift",   "ps_radialStars",
        "ps_trail"};
    return names;
}

// Each name serves both as the key of the sound and as the base name of its mp3 file.
const std::vector<std::string>& Game::soundNames() {
    static const std::vector<std::string> names = {
        "sfx_button_click1", "sfx_button_click2", "sfx_buyPowerup",  "sfx_coinCounter",  "sfx_collect_coin",
        "sfx_click",         "sfx_fireworks",     "sfx_group_switch", "sfx_imagePreview", "sfx_pimboJump",
        "sfx_money_action",  "sfx_piece_snap",    "sfx_leave",       "sfx_openPuzzle2",  "sfx_popupComplete",
        "sfx_pieceRotate2",  "sfx_pieceConnect",  "sfx_pu_time",     "sfx_startPuzzle",  "sfx_shufflePieces",
        "sfx_star1",         "sfx_star2",         "sfx_star3",       "sfx_swipe",        "sfx_swoosh",
        "sfx_timeWarning",   "sfx_unlockGroup"};
    return names;
}

// The three class arguments tell the base which model, lobby and level to create. The asset
// manager must be set up before the queue calls below use it, and the version table is in place
// before any file is queued.
Game::Game()
    : BaseGame(GameClass<BaseGameModel>::of<Model>(), GameClass<BaseGameLobby>::of<Lobby>(),
               GameClass<BaseGameLevel>::of<Level>()) {
    instance = this;
    ScreenBackground::setCurrent(this);
    // Persistent render textures here already keep a single buffer (one framebuffer each, drawn
    // into in place), so there is no double-buffering to switch off.
    GameAssets::initAssetManager(kAssetsScale);
    GameAssets::assetsURL = "";
    remoteAssetHost = GameConfig::remoteAssetHost();
    GameAssets::remoteURL = remoteAssetHost + "/assets/Dropbox/releaseHTML5/";
    GameAssets::versions = std::make_shared<TrindleAssetVersions>();
    GameAssets::assets->queueComponentAssets([this] { preloaderAssets(); }, nullptr, [this] { onPreLoaderReady(); });
    GameAssets::assets->processLoadQueue();
    decodeMainPicturesAhead();
}

void Game::decodeMainPicturesAhead() {
    // The main files' pictures start decoding as soon as the preloader's files are all in (not
    // earlier, so that they do not hold those up), while the preloader step's end wait runs; the
    // main step takes them over when it runs (BaseGame::loadAssets) instead of starting them then.
    preloaderManager_ = GameAssets::assets;
    preloaderLoaded_ = GameAssets::assets->progressListeners().add([this](double ratio) {
        // Progress is reported many times on the way; only the exact end value counts.
        if (ratio != 1.0) return;
        // Unhooks first, so that another report of 1.0 cannot start the pictures a second time.
        stopWaitingForPreloaderFiles();
        mainPicturesAhead = std::make_shared<pf::PictureHandOver>(kAssetsScale);
        for (const auto& path : mainAssetPaths()) mainPicturesAhead->start(GameAssets::versionedUrl(path));
    });
}

// Called by the listener itself and by the destructor. The manager is held weakly, so this does
// nothing if it has gone, and resetting the pointer makes a second call harmless.
void Game::stopWaitingForPreloaderFiles() {
    if (auto manager = preloaderManager_.lock()) manager->progressListeners().remove(preloaderLoaded_);
    preloaderManager_.reset();
}

Game::~Game() {
    stopWaitingForPreloaderFiles();
    // The tutorial holds a raw pointer to a host that this object owns, and being shared it may
    // outlive that host.
    if (tutorial) tutorial->setHost(nullptr);
    if (preloader) pf::Juggler::main().removeTweens(preloader);
    if (Model* m = Model::instance) {
        if (m->shop) {
            m->shop->s_show_shop_popup.remove(this, &Game::openCoinShop);
            m->shop->s_show_helpers_shop.remove(this, &Game::openHelpersShop);
        }
        if (m->users) m->users->s_out_openInvite.remove(this, &Game::openInvite);
    }
    // The registry's popups go with the root, while the graphics context and the render caches they
    // hold on to still exist, not among the program's static objects at exit.
    Popups::clear();
    // Background and instance are cleared only if they still refer to this object, so a newer game
    // that has taken over keeps its place.
    if (&ScreenBackground::current() == this) ScreenBackground::setCurrent(nullptr);
    if (instance == this) instance = nullptr;
}

void Game::preloaderAssets() {
    Logger::log("--------|||||||||||   Loading preloader assets....");
    GameAssets::enqueueAsset("game/preloader/bg.jpg");
    GameAssets::enqueueAsset(Model::isIOS || Model::isAmazon ? "game/preloader/ios/login.png"
                                                             : "game/preloader/login.png");
    GameAssets::enqueueAsset("game/preloader/merge.png");
    GameAssets::enqueueAsset("game/preloader/preloader.png");
    GameAssets::enqueueAsset("game/preloader/preloaderBar.png");
    GameAssets::enqueueAsset("game/preloader/font_preloader.png");
    GameAssets::enqueueAsset("game/preloader/font_preloader.fnt");
}

void Game::onPreLoaderReady() {
    // Kept in a static so that initUnderUI can use the same texture for the large background.
    game_bg_tex = GameAssets::texture("bg");
    preloader = std::make_shared<Preloader>();
    addChildAt(preloader, 0);
    // Connected before loadAssets starts, so that the splash hears the progress from the
    // beginning.
    preloader->progressSlot = GameAssets::s_progress.add(preloader.get(), &Preloader::loadingProgress);
    loadAssets();
}

// Both the early decoding and enqueueMainAssets call this, so the two work from the same picture
// paths. The first entry carries the current milliseconds in its query, which makes its address
// new on each call and keeps a cached table from being used; do not compare that entry between
// calls.
std::vector<std::string> Game::mainAssetPaths() {
    std::vector<std::string> paths = {
        "game/xml/xps.xml?v=" + std::to_string(pf::Clock::current().epochMs()) + ".345",
        "game/textures/textures1_4.png",
        "game/textures/textures1_4.xml",
        "game/textures/textures2_10.png",
        "game/textures/textures2_10.xml",
    };
    for (const char* font : {"font_silver", "font_flat", "font_colors", "font_bigNumbers", "font_bigNumbersSilver"})
        paths.push_back(std::string("game/textures/") + font + ".fnt");
    for (const auto& name : particleNames()) paths.push_back("game/textures/particles/" + name + ".pex");
    return paths;
}

void Game::enqueueMainAssets() {
    GameAssets::assets->setScaleFactor(kAssetsScale);
    for (const auto& path : mainAssetPaths()) GameAssets::enqueueAsset(path);
}

// The order matters: the model is initialised first, then the popup handlers are connected to its
// shop and users, and the login comes last so that a request raised during it already has a
// listener.
void Game::initModel() {
    Particles::loadParticleSystemsByPrefix("ps_");
    loadSounds();
    // The cast holds because the constructor names Model as the model class.
    auto* m = static_cast<Model*>(model.get());
    m->init();
    if (m->shop) {
        m->shop->s_show_shop_popup.add(this, &Game::openCoinShop);
        m->shop->s_show_helpers_shop.add(this, &Game::openHelpersShop);
    }
    if (m->users) m->users->s_out_openInvite.add(this, &Game::openInvite);
    m->login(Model::LOGIN_TYPE_GUEST);
}

void Game::loadSounds() {
    for (const auto& name : soundNames()) loadSound(name);
}

void Game::loadSound(const std::string& name) {
    pf::SoundPlayer::instance().load(name, GameAssets::assetsURL + "game/sound/mp3/" + name + ".mp3");
}

// Children are drawn in the order they are added: picture, coloured panel, then its indented
// frame. Both panels start transparent; changeBGColor fades them in and changeBGSize fits them to
// a board.
void Game::initUnderUI() {
    bgImage = std::make_shared<pf::Image>(game_bg_tex ? game_bg_tex : GameAssets::texture("bg"));
    bgImage->alignPivot();
    // The centre of the 720 by 1280 design space; it works together with the centred pivot, so the
    // scale grows the picture evenly to all sides.
    bgImage->setPosition(360, 640);
    bgImage->setScale(1.8);
    // The picture is the bottom layer, with nothing beneath to mix with, so blending is switched
    // off.
    bgImage->setBlendMode("none");
    addChild(bgImage);
    // A window longer than the design space shows this picture in its bars too.
    if (auto* s = stage()) s->setBackdrop(bgImage);
    bgColor = GameAssets::scale9Image("bg_color_plain", pf::Rectangle(36, 36, 11, 11));
    bgColor->setPosition(10, 10);
    bgColor->setSize(700, 1280);
    bgColor->setColor(0x513F31);
    bgColor->setAlpha(0);
    addChild(bgColor);
    bgIndent = GameAssets::scale9Image("bg_indent", pf::Rectangle(39, 39, 2, 2));
    bgIndent->setPosition(8, 8);
    bgIndent->setSize(702, 1282);
    bgIndent->setAlpha(0);
    addChild(bgIndent);
}

namespace {

// The end of the tutorial as the screens take it: the lobby's logo comes back and a puzzle that
// waited for the tutorial starts.
class ScreensTutorialHost : public TutorialHost {
public:
    void adjustLogoAfterTutorial() override {
        // The screens are looked up when the tutorial ends, as either may not exist at that
        // moment.
        if (Lobby::instance) Lobby::instance->adjustLogoAfterTutorial();
    }
    void startAfterTutorial() override {
        if (Level::instance) Level::instance->startAfterTutorial();
    }
};

}  // namespace

// The order of addChild sets what covers what: popups lie below the tutorial, then come the fading
// splash, the tooltip and the cover on top. Anything added later lands above all of these.
void Game::initOverUI() {
    BaseGame::initOverUI();
    menuSettings = std::make_shared<MenuSettings>();
    // Looks up the level at each press, so the action stays valid as levels come and go and does
    // nothing without one.
    menuSettings->backAction = [] {
        if (Level::instance) Level::instance->onBackClick();
    };
    menuSettings->setPosition(720 - 54, 3);
    // Shifts the button left by the pad: x starts at 720 - 54 = 666, and a pad of 20 would give
    // 646.
    menuSettings->setX(menuSettings->x() - Tools::liquidPad);
    screenTransition = std::make_unique<ScreenTransition>(screenNavigator);
    popupManager = std::make_shared<PopupManager>();
    addChild(popupManager);
    popups = std::make_unique<Popups>();
    // The offer popup is used without a null check, so this must come after the registry has been
    // built.
    if (Lobby::instance) Popups::WELCOME_OFFER->s_offerTaken.add(Lobby::instance, &Lobby::hideOneTimeOffer);
    tutorial = std::make_shared<Tutorial>();
    tutorialHost = std::make_unique<ScreensTutorialHost>();
    tutorial->setHost(tutorialHost.get());
    addChild(tutorial);
    if (preloader) {
        // The splash was added at index 0 at start-up; adding it again moves it in front of the
        // layers added so far, so that it fades out over them.
        addChild(preloader);
        // The lobby shows through the fading splash and takes its taps from the first frame: a tap
        // on a button the player can see is never caught by the splash going away.
        preloader->setTouchable(false);
        lobbyShownAt = static_cast<double>(pf::getTimer());
        pf::TweenOptions fade;
        fade.transition = "easeOut";
        // Held weakly so that the running fade does not keep the game alive. Because of
        // shared_from_this, this method needs a game already owned by a shared_ptr and cannot run
        // from the constructor.
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        fade.onComplete = [weak] {
            auto self = weak.lock();
            // The splash may already have been released, so both objects are checked before it is
            // taken off the stage and disposed of.
            if (!self || !self->preloader) return;
            self->preloader->removeFromParent();
            self->preloader->dispose();
            self->preloader.reset();
        };
        pf::Juggler::main().tween(preloader, 1, std::move(fade))->fadeTo(0);
    }
    tooltip = std::make_shared<ToolTip>();
    addChild(tooltip);
    // A black sheet over the whole design space, hidden until someone shows it.
    cover = std::make_shared<pf::Quad>(720, 1280, 0x000000);
    cover->setVisible(false);
    addChild(cover);
}

void Game::openCoinShop() {
    // The request is dropped on Kongregate or when the popup is not registered.
    if (Model::isKongregate || !Popups::SHOP) return;
    PopupManager::pop(Popups::SHOP, PopupConfig::POP_DROP_FROM_TOP, true, true, false, PopupConfig::EXIT_SCALE);
}

void Game::openInvite() {
    if (Model::isKongregate || !Popups::INVITE) return;
    PopupManager::queue(Popups::INVITE, PopupConfig::POP_DROP_FROM_TOP, true, true);
}

void Game::openHelpersShop() {
    if (!Popups::HELPERS_SHOP) return;
    PopupManager::pop(Popups::HELPERS_SHOP, PopupConfig::POP_DROP_FROM_TOP, true, true);
}

// Fits the two background panels to a board of the given size, at once when the time is 0 or less,
// else by tweens. Offsets of 0 or less shift the panels from the centred place, while a positive
// offset is taken as the left or top edge itself: -30 moves the panel 30 left of centre, but 30
// puts its edge at x = 30.
void Game::changeBGSize(int width, int height, double xOffset, double yOffset, double time) {
    // Half the size is truncated, so an odd width of 501 moves the edge by 250 and adds no half
    // pixel.
    double left = PuzzleLayout::puzzleCenterX - std::trunc(width / 2.0) + xOffset;
    double top = PuzzleLayout::puzzleCenterY - std::trunc(height / 2.0) + yOffset;
    if (xOffset > 0) left = xOffset;
    if (yOffset > 0) top = yOffset;
    if (!bgColor || !bgIndent) return;
    pf::Juggler& clock = pf::Juggler::main();
    // Only movement and size are stopped, so a colour or alpha change under way runs on. The names
    // "w" and "h" must match those given to animate below, or an old resize would fight the new
    // one.
    clock.removeTweens(bgColor, {"x", "y", "w", "h"});
    clock.removeTweens(bgIndent, {"x", "y", "w", "h"});
    if (time <= 0) {
        bgColor->setPosition(left, top);
        bgColor->setSize(width, height);
        // The frame stands out 2 on each side: a panel from 100 to 600 gets a frame from 98 to
        // 602, hence the extra 4 in size.
        bgIndent->setPosition(left - 2, top - 2);
        bgIndent->setSize(width + 4, height + 4);
        return;
    }
    auto sized = [&clock, time](const std::shared_ptr<pf::Scale9Image>& img, double x, double y, double w, double h) {
        clock.tween(img, time)
            ->moveTo(x, y)
            .animate("w", [](pf::Scale9Image& s) { return s.width(); }, [](pf::Scale9Image& s, double v) { s.setWidth(v); }, w)
            .animate("h", [](pf::Scale9Image& s) { return s.height(); }, [](pf::Scale9Image& s, double v) { s.setHeight(v); }, h);
    };
    sized(bgColor, left, top, width, height);
    sized(bgIndent, left - 2, top - 2, width + 4, height + 4);
}

// Fades both panels to the given alpha over half a second while the coloured one blends to the new
// colour. The blend starts from the colour shown at the moment of the call, so interrupting an
// earlier change causes no jump.
void Game::changeBGColor(uint32_t color, double alpha) {
    if (!bgColor || !bgIndent) return;
    pf::Juggler& clock = pf::Juggler::main();
    const uint32_t from = bgColor->color();
    auto channel = [](uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xff); };
    struct Mix {
        double t = 0;
    };
    // The tween's getter and setter share this progress value, and their copies of the pointer
    // keep it alive after this method returns.
    auto mix = std::make_shared<Mix>();
    std::weak_ptr<pf::Scale9Image> weak = bgColor;
    // Movement and size tweens are left alone, so changeBGSize can run at the same time.
    clock.removeTweens(bgColor, {"mix", "alpha"});
    clock.removeTweens(bgIndent, {"alpha"});
    clock.tween(bgColor, 0.5)
        ->animate(
            "mix", [mix](pf::Scale9Image&) { return mix->t; },
            [mix, from, color, channel](pf::Scale9Image& s, double v) {
                mix->t = v;
                uint32_t out = 0;
                for (int shift : {16, 8, 0}) {
                    // Each channel is blended by itself, since blending the packed number would
                    // let one channel spill into the next. Halfway from 0x513F31 to black, 81, 63
                    // and 49 become 40.5, 31.5 and 24.5, rounded to 41, 32 and 25, which gives
                    // 0x292019.
                    const double c = channel(from, shift) + (channel(color, shift) - channel(from, shift)) * v;
                    out |= static_cast<uint32_t>(std::lround(c)) << shift;
                }
                s.setColor(out);
            },
            1.0)
        .fadeTo(alpha);
    clock.tween(bgIndent, 0.5)->fadeTo(alpha);
}

void Game::onAskMerge() {
    // The merge prompt is part of the splash, so a request that arrives after the splash has been
    // released shows nothing.
    if (preloader) preloader->showMerge(true);
}
