// The application entry. It opens the portrait window, copies build and device facts into the
// game's flags, measures the screen's shape and sets the layout constants that depend on it, fixes
// the 720 by 1280 design space, installs the handler of uncaught errors and starts the display list
// with the root view; then it follows the window's size and turns the first uncaught error of the
// run into the analytics event "exception" and the crash popup.
#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/utils/ExceptionReporter.h"
#include "engine/utils/Tools.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/GameConfig.h"
#include "game/model/Model.h"
#include "game/view/Game.h"
#include "game/view/ScreenRatioConstants.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/runtime/AppDescriptor.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "platform/runtime/UncaughtErrors.h"
#include "platform/ui/TabletDetection.h"

#include <memory>
#include <sstream>
#include <string>

class Main {
public:
    explicit Main(pf::Application& app) : app_(app) {}
    ~Main();

    void start();

private:
    void onRootCreated();
    void handleResize(pf::Event& event);
    void resize(int w, int h);
    void onException(int errorId, const std::string& message, const std::string& where);
    // The screen-ratio constants of the game's views, from their wide (16:9) and square (4:3) values.
    void setScreenRatioConstants();
    std::shared_ptr<pf::DisplayObject> makeRoot();

    pf::Application& app_;
    std::unique_ptr<Tools> tools_;
    ExceptionReporter reporter_;
    pf::ListenerId rootCreatedListener_ = 0;
    pf::ListenerId resizeListener_ = 0;
};

Main::~Main() {
    pf::UncaughtErrors::setHandler(nullptr);
    pf::AdPanel::uninstall();
    app_.setUncaughtErrorHandler(nullptr);
    if (rootCreatedListener_) app_.removeEventListener(pf::Application::ROOT_CREATED, rootCreatedListener_);
    if (resizeListener_) app_.stage().removeEventListener(pf::Event::RESIZE, resizeListener_);
}

void Main::start() {
    pf::SoundPlayer::instance().init();
    AnalyticsModel::version = pf::AppDescriptor::load().versionNumber();
    Model::isIOS = pf::DeviceCapabilities::osVersion().find("IOS") != std::string::npos;
    Tools::release = Model::release;
    const double screenX = pf::DeviceCapabilities::screenResolutionX();
    const double screenY = pf::DeviceCapabilities::screenResolutionY();
    // No part of the game acts on these two flags.
    Model::isTablet = pf::TabletDetection::isTablet();
    Model::isIPad = screenX > 0 && screenY / screenX > 0.7;

    const double stageWidth = app_.windowWidth() > 0 ? app_.windowWidth() : 720;
    const double stageHeight = app_.windowHeight() > 0 ? app_.windowHeight() : 1280;
    Tools::calculateScreenRatio(stageHeight, stageWidth);
    {
        std::ostringstream wide, square;
        wide << "How Wide = " << Tools::howWideIsScreen;
        square << "How Square= " << Tools::howSquareIsScreen;
        Logger::log(wide.str());
        Logger::log(square.str());
    }
    setScreenRatioConstants();
    Logger::log(std::string("isTablet = ") + (Model::isTablet ? "true" : "false"));

    pf::AdService& ads = pf::AdService::instance();
    if (ads.isSupported()) {
        Logger::log("AdMob : Supported");
        ads.init(GameConfig::adsAppIdAndroid(), GameConfig::adsAppIdIOS());
        AdMobManager::init(&ads);
    } else {
        Logger::log("AdMob won't work on this platform!");
    }

    tools_ = std::make_unique<Tools>(720, 1280, true);

    pf::UncaughtErrors::setHandler(
        [this](const pf::UncaughtError& e) { onException(e.errorId, e.text, e.where); });
    app_.setUncaughtErrorHandler(
        [this](const std::string& message, const std::string& origin) { onException(1, message, origin); });

    pf::Stage& stage = app_.stage();
    stage.setStageSize(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
    stage.setViewport(Tools::calculateViewportRectangle(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT));
    // On the desktop the stand-in advertising service draws its test adverts over the stage.
    if (ads.isSupported()) pf::AdPanel::install(stage, Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
    reporter_.setStage(&stage);
    reporter_.setEventHook([](const std::string& name, const nlohmann::ordered_json& properties) {
        // Before the model is initialised there is no analytics to send through.
        if (Model::instance && Model::instance->analytics) {
            Model::instance->analytics->event(name, nlohmann::json::parse(properties.dump()));
        }
    });

    rootCreatedListener_ = app_.addEventListener(pf::Application::ROOT_CREATED, [this](pf::Event&) { onRootCreated(); });
    resizeListener_ = stage.addEventListener(pf::Event::RESIZE, [this](pf::Event& e) { handleResize(e); });
    app_.start([this] { return makeRoot(); });
}

std::shared_ptr<pf::DisplayObject> Main::makeRoot() { return std::make_shared<Game>(); }

void Main::setScreenRatioConstants() { ScreenRatioConstants::apply(); }

void Main::onRootCreated() {
    if (!Model::release && Model::showFPS) Logger::log("Frame statistics are not available on this platform");
    resize(app_.windowWidth(), app_.windowHeight());
}

void Main::handleResize(pf::Event& event) {
    const auto size = event.dataAs<pf::ResizeData>();
    resize(size.width, size.height);
}

void Main::resize(int w, int h) {
    const pf::Rectangle viewport = Tools::calculateViewportRectangle(w, h);
    std::ostringstream line;
    line << "Resize " << w << " x " << h << " viewport " << viewport.x << ", " << viewport.y << ", "
         << viewport.width << ", " << viewport.height;
    Logger::log(line.str());
    Tools::s_resize.dispatch(w, h);
    Tools::s_afterResize.dispatch();
    app_.stage().setViewport(viewport);
}

void Main::onException(int errorId, const std::string& message, const std::string& where) {
    reporter_.showExceptionPopup(ExceptionReporter::reportText(errorId, message, where));
}

int main(int, char**) {
    pf::ApplicationOptions options;
    options.title = "Fennowick";
    options.windowWidth = 720;
    options.windowHeight = 1280;
    pf::Application app(options);
    Main entry(app);
    entry.start();
    app.run();
    // Textures held by the shared managers and pools go before the graphics context does.
    Pool::clearAll();
    GameAssets::thumbLoaders.clear();
    GameAssets::assets.reset();
    return 0;
}
