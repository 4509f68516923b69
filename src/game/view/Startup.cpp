/*
 * Performs the launch setup in a fixed order and returns what has to outlive it. Device facts go
 * into static flags first, then the stage size is turned into a screen ratio and from there into
 * layout constants, then advertising is set up where supported, and the random generator is seeded
 * last.
 */
#include "game/view/Startup.h"

#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/GameConfig.h"
#include "game/model/Model.h"
#include "game/view/ScreenRatioConstants.h"
#include "platform/ads/AdService.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/runtime/AppDescriptor.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "platform/support/Random.h"
#include "platform/ui/TabletDetection.h"

#include <sstream>
#include <string>

Startup::Result Startup::run(const StartupOptions& options) {
    Result result;
    pf::SoundPlayer::instance().init(options.withSoundDevice);
    AnalyticsModel::version = pf::AppDescriptor::load().versionNumber();
    Model::isIOS = pf::DeviceCapabilities::osVersion().find("IOS") != std::string::npos;
    Tools::release = Model::release;
    const double screenX = pf::DeviceCapabilities::screenResolutionX();
    const double screenY = pf::DeviceCapabilities::screenResolutionY();
    // No part of the game acts on these two flags.
    Model::isTablet = pf::TabletDetection::isTablet();
    // A reported width of 0 leaves the flag false instead of being divided by.
    Model::isIPad = screenX > 0 && screenY / screenX > 0.7;

    // Has to come before ScreenRatioConstants::apply, which reads the ratio measured here.
    Tools::calculateScreenRatio(options.stageHeight, options.stageWidth);
    {
        std::ostringstream wide, square;
        wide << "How Wide = " << Tools::howWideIsScreen;
        square << "How Square= " << Tools::howSquareIsScreen;
        Logger::log(wide.str());
        Logger::log(square.str());
    }
    ScreenRatioConstants::apply();
    Logger::log(std::string("isTablet = ") + (Model::isTablet ? "true" : "false"));

    pf::AdService& ads = pf::AdService::instance();
    if (ads.isSupported()) {
        Logger::log("AdMob : Supported");
        // The service is initialised before AdMobManager receives its pointer.
        ads.init(GameConfig::adsAppIdAndroid(), GameConfig::adsAppIdIOS());
        AdMobManager::init(&ads);
    } else {
        Logger::log("AdMob won't work on this platform!");
    }

    // Ownership passes to the caller through the result, so the result must be kept while the
    // tools are in use.
    result.tools = std::make_unique<Tools>(720, 1280, true);

    // Every launch plays another game; the logged seed replays this one.
    result.seed = options.seed ? *options.seed : GameConfig::replaySeed().value_or(pf::Random::freshSeed());
    // When options.seed is unset, freshSeed() runs even if a replay seed exists, because value_or
    // evaluates its argument first. Seeding after that makes the sequence start from result.seed
    // alone.
    pf::Random::seed(result.seed);
    Logger::log("Random seed " + std::to_string(result.seed) + " (FENNOWICK_SEED=" + std::to_string(result.seed) +
                " replays this launch)");
    return result;
}
