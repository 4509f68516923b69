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
#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"
#include "game/view/Game.h"
#include "game/view/Startup.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdService.h"
#include "platform/app/Application.h"
#include "platform/runtime/UncaughtErrors.h"

#include <cstdlib>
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
    if (rootCreatedListener_) app_.removeEventListener(pf::Application::ROOT_CREATED, rootCreatedListener_);
    if (resizeListener_) app_.stage().removeEventListener(pf::Event::RESIZE, resizeListener_);
}

void Main::start() {
    const double stageWidth = app_.windowWidth() > 0 ? app_.windowWidth() : 720;
    const double stageHeight = app_.windowHeight() > 0 ? app_.windowHeight() : 1280;
    tools_ = Startup::run({.stageWidth = stageWidth, .stageHeight = stageHeight, .withSoundDevice = true, .seed = std::nullopt})
                 .tools;

    // One handler, which receives each error's own number.
    pf::UncaughtErrors::setHandler(
        [this](const pf::UncaughtError& e) { onException(e.errorId, e.text, e.where); });

    pf::Stage& stage = app_.stage();
    stage.setStageSize(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
    stage.setViewport(Tools::calculateViewportRectangle(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT));
    // On the desktop the stand-in advertising service draws its test adverts over the stage.
    if (pf::AdService::instance().isSupported()) pf::AdPanel::install(stage, Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT);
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

void Main::onRootCreated() {
    if (!Model::release && Model::showFPS) app_.setShowStats(true);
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

namespace {

// The window's size from FENNOWICK_WINDOW ("480x640"): another screen shape for trying the layout
// on a tablet or a tall phone. Anything else keeps 720 by 1280, with a log line when it was set.
void windowSizeFromSetting(pf::ApplicationOptions& options) {
    const char* value = std::getenv("FENNOWICK_WINDOW");
    if (!value || !*value) return;
    const std::string text(value);
    const size_t x = text.find('x');
    int w = 0, h = 0;
    try {
        size_t used = 0;
        if (x != std::string::npos) {
            w = std::stoi(text.substr(0, x), &used);
            if (used != x) w = 0;
            h = std::stoi(text.substr(x + 1), &used);
            if (used != text.size() - x - 1) h = 0;
        }
    } catch (const std::exception&) {
        w = h = 0;
    }
    if (w < 200 || h < 200 || w > 4000 || h > 4000) {
        Logger::log("FENNOWICK_WINDOW \"" + text + "\" is not a size such as 480x640; the window stays 720 x 1280");
        return;
    }
    options.windowWidth = w;
    options.windowHeight = h;
}

}  // namespace

int main(int, char**) {
    pf::ApplicationOptions options;
    options.title = "Fennowick";
    options.windowWidth = 720;
    options.windowHeight = 1280;
    windowSizeFromSetting(options);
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
