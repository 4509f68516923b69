/*
 * Loads the game's textures and sounds through one shared manager, and thumbnails through a small
 * ring of further managers. Work is queued as steps: queueComponentAssets stores one,
 * processLoadQueue starts the front one, its files load directly or after a pass through the
 * remote cache, and loadComplete runs the step's function and then its signal, whose listener
 * starts the next step. Queueing alone starts nothing, so a call of processLoadQueue must follow.
 * The texture helpers read the shared manager and fall back to a placeholder, so initAssetManager
 * has to run before they can give real pictures.
 */
#include "engine/model/GameAssets.h"

#include "engine/Logger.h"
#include "engine/model/MobileRemoteAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Image.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"
#include "platform/render/Texture.h"
#include "platform/runtime/AppPackage.h"

#include <map>
#include <vector>

std::shared_ptr<GameAssets> GameAssets::assets;
std::shared_ptr<AssetVersions> GameAssets::versions;
std::string GameAssets::assetsURL;
std::string GameAssets::remoteURL;
Signal1<double> GameAssets::s_progress;
std::vector<std::shared_ptr<GameAssets>> GameAssets::thumbLoaders;
int GameAssets::maxThumbLoaders = 3;
int GameAssets::currentThumbLoaderIndex = 0;
// Names already asked for; loadThumb queues no second load for a name found here.
std::unordered_set<std::string> GameAssets::thumbLoading;
Signal2<std::string, std::shared_ptr<pf::Texture>> GameAssets::s_thumbLoaded;
Signal0 GameAssets::s_musicReady;

namespace {
// Keyed by the owner's address, so an owner has one listener and registering again replaces it.
std::map<const void*, std::function<void()>>& restoredListeners() {
    static std::map<const void*, std::function<void()>> listeners;
    return listeners;
}
}  // namespace

GameAssets::GameAssets(double scaleFactor, bool useMipmaps)
    : pf::AssetManager(scaleFactor, useMipmaps), stepTimer_(std::make_shared<pf::Token>()) {
    restoredListener_ = addEventListener(pf::AssetManager::TEXTURES_RESTORED, [this](pf::Event&) { relayTexturesRestored(); });
}

GameAssets::~GameAssets() {
    // The timer sits in the main juggler and the chain listener in a signal that others may share,
    // so both could outlast the manager if they were not removed here.
    pf::Juggler::main().removeTweens(stepTimer_);
    if (chainSlot_) chainSlot_->dispose();
}

void GameAssets::initAssetManager(double scaleFactor, bool useMipmaps) {
    assets = std::make_shared<GameAssets>(scaleFactor, useMipmaps);
    assets->setKeepFontXmls(true);
    for (int i = 0; i < maxThumbLoaders; ++i) {
        auto loader = std::make_shared<GameAssets>(scaleFactor, useMipmaps);
        loader->setKeepFontXmls(true);
        thumbLoaders.push_back(std::move(loader));
    }
}

// The version is looked up by base name, the file name without its folder and last extension:
// "ui/lobby.png" gives "lobby", which gets "?v=1.0" when the table does not list it and
// base_version is "1.0". A dot in a folder name does not count, so "v1.2/readme" gives "readme".
// Without a version table no query is added.
std::string GameAssets::versionedUrl(const std::string& path, bool isRemote) {
    const std::string full = assetsURL + path;
    const size_t slash = full.rfind('/');
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = full.rfind('.');
    const std::string base = dot == std::string::npos || dot < from ? full.substr(from) : full.substr(from, dot - from);
    std::string suffix;
    if (versions) {
        auto it = versions->versions.find(base);
        suffix = "?v=" + (it != versions->versions.end() ? it->second : versions->base_version);
    }
    // A path that brings its own version keeps it and gets no second query.
    if (path.find("?v=") != std::string::npos) suffix.clear();
    return (isRemote ? remoteURL : assetsURL) + path + suffix;
}

void GameAssets::enqueueAsset(const std::string& path, bool isRemote) {
    if (!assets) {
        Logger::log("GameAssets: no asset manager to queue " + path);
        return;
    }
    assets->enqueue(versionedUrl(path, isRemote));
}

std::shared_ptr<pf::Texture> GameAssets::texture(const std::string& name) {
    if (assets) {
        if (auto t = assets->getTexture(name)) return t;
    }
    // The platform's shared placeholder serves every missing name for the whole run.
    return pf::Texture::placeholder();
}

// texture hides a missing name behind the placeholder; this tells the two apart.
bool GameAssets::hasTexture(const std::string& name) { return assets && assets->getTexture(name) != nullptr; }

std::shared_ptr<pf::Image> GameAssets::image(const std::string& name) { return std::make_shared<pf::Image>(texture(name)); }

std::shared_ptr<pf::Scale9Image> GameAssets::scale9Image(const std::string& name, const pf::Rectangle& grid,
                                                         double textureScale) {
    return std::make_shared<pf::Scale9Image>(texture(name), grid, textureScale);
}

std::shared_ptr<pf::Scale3Image> GameAssets::scale3Image(const std::string& name, double firstRegionSize,
                                                         double secondRegionSize, const std::string& direction) {
    return std::make_shared<pf::Scale3Image>(texture(name), firstRegionSize, secondRegionSize, direction);
}

std::shared_ptr<pf::Image> GameAssets::emptyImagePlaceholder() {
    // 3 x 3 pixels of 4 bytes make 36 zero bytes, so the picture is fully transparent.
    const std::vector<uint8_t> clear(3 * 3 * 4, 0);
    return std::make_shared<pf::Image>(pf::Texture::fromPixels(3, 3, clear.data()));
}

// A failed load gives the callback the placeholder, not null. With no manager, or with the texture
// already loaded, the callback runs before this method returns.
void GameAssets::loadBitmapTexture(const std::string& fullPath, const std::string& name, TextureCallback callback) {
    if (!assets) {
        Logger::log("GameAssets: no asset manager to load " + name);
        if (callback) callback(name, texture(name));
        return;
    }
    if (auto t = assets->getTexture(name)) {
        if (callback) callback(name, t);
        return;
    }
    // The platform manager runs one load per name; later callers of a loading name wait for it.
    assets->loadTexture(assetsURL + fullPath, name, [name, callback](const std::shared_ptr<pf::Texture>& t) {
        if (!t) Logger::log("onIOError.. " + name);
        if (callback) callback(name, t ? t : texture(name));
    });
}

// The owner must call removeTexturesRestored before it is destroyed, or its function stays in the
// map and runs at the next restore.
void GameAssets::onTexturesRestored(const void* owner, std::function<void()> fn) {
    restoredListeners()[owner] = std::move(fn);
}

void GameAssets::removeTexturesRestored(const void* owner) { restoredListeners().erase(owner); }

void GameAssets::relayTexturesRestored() {
    // Thumbnail loaders listen for their own restore too; only the shared manager relays it, so
    // owners are not called again for each loader.
    if (assets.get() != this) return;
    // Iterates over a copy, since a listener may add or remove owners while it runs; the count
    // check skips an owner that an earlier listener removed.
    const auto listeners = restoredListeners();
    for (const auto& [owner, fn] : listeners) {
        if (restoredListeners().count(owner) && fn) fn();
    }
}

void GameAssets::queueComponentAssets(std::function<void()> enqueueFunction, std::shared_ptr<Signal0> completeSignal,
                                      std::function<void()> completeFunction, bool mobileCache) {
    componentQueue.push_back(
        ComponentQueueItem{std::move(enqueueFunction), std::move(completeSignal), std::move(completeFunction), mobileCache});
}

void GameAssets::processLoadQueue() {
    if (loadInProgress_ || componentQueue.empty()) return;
    ComponentQueueItem item = std::move(componentQueue.front());
    componentQueue.pop_front();
    completeSignal_ = item.completeSignal;
    completeFunction_ = item.completeFunction;
    // Only a step with a signal carries the queue on by itself; after one without,
    // processLoadQueue has to be called again. The weak pointer keeps the signal from holding the
    // manager alive.
    if (completeSignal_) {
        std::weak_ptr<pf::AssetManager> weak = weak_from_this();
        chainSlot_ = completeSignal_->add(
            [weak] {
                if (auto self = weak.lock()) static_cast<GameAssets&>(*self).processLoadQueue();
            },
            true);
    }
    // Fills the pending files that loadThroughCache counts and loadQueue loads, so it has to run
    // before either.
    if (item.enqueueFunction) item.enqueueFunction();
    loadInProgress_ = true;
    if (item.mobileCache) {
        loadThroughCache();
        return;
    }
    std::weak_ptr<pf::AssetManager> weak = weak_from_this();
    loadQueue([weak](double ratio) {
        if (auto self = weak.lock()) static_cast<GameAssets&>(*self).componentProgess(ratio);
    });
}

// Only a ratio of exactly 1.0 ends the step. The tween on stepTimer_ serves as a timer that calls
// loadComplete after STEP_END_DELAY, and the containsTweens check keeps a second 1.0 during that
// delay from starting another timer.
void GameAssets::componentProgess(double ratio) {
    s_progress.dispatch(ratio);
    if (ratio != 1.0) return;
    pf::Juggler& clock = pf::Juggler::main();
    if (clock.containsTweens(stepTimer_)) return;
    pf::TweenOptions options;
    std::weak_ptr<pf::AssetManager> weak = weak_from_this();
    options.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<GameAssets&>(*self).loadComplete();
    };
    clock.tween(stepTimer_, STEP_END_DELAY, std::move(options));
}

void GameAssets::loadComplete() {
    // The flag is cleared and the function and signal are moved out before either runs, because
    // both may start the next step: processLoadQueue returns at once while loadInProgress_ is set,
    // and it overwrites both members.
    loadInProgress_ = false;
    auto fn = std::move(completeFunction_);
    auto signal = std::move(completeSignal_);
    completeFunction_ = nullptr;
    completeSignal_.reset();
    if (fn) fn();
    if (signal) signal->dispatch();
}

// Asks the cache for each pending file and starts the real load on the last answer: with three
// files, on the third. Whether a fetch succeeded is not looked at here, so a failed one still
// counts and cannot hold up the step.
void GameAssets::loadThroughCache() {
    const size_t total = pending().size();
    if (total == 0) {
        // Nothing to fetch: the step ends as an empty load does.
        componentProgess(1.0);
        return;
    }
    auto answered = std::make_shared<size_t>(0);
    std::weak_ptr<pf::AssetManager> weak = weak_from_this();
    // The loop needs its own copy: if answers arrive during the loop, the last one rewrites the
    // pending list and starts loading it.
    const std::vector<PendingFile> files = pending();
    for (const PendingFile& file : files) {
        MobileRemoteAssets::load(file.url, [weak, answered, total](bool) {
            auto self = weak.lock();
            if (!self) return;
            auto& manager = static_cast<GameAssets&>(*self);
            ++*answered;
            Logger::log("Cache Progress " + std::to_string(*answered) + "/" + std::to_string(total));
            if (*answered != total) return;
            for (PendingFile& f : manager.pending()) {
                // A file with a storage name is read from storage; one without keeps its URL and
                // loads from there.
                if (auto name = MobileRemoteAssets::storageName(f.url)) {
                    f.url = std::string(pf::AssetManager::STORAGE_SCHEME) + *name;
                    Logger::log("NEW ASSET " + f.url);
                }
            }
            manager.loadQueue([weak](double ratio) {
                if (auto s = weak.lock()) static_cast<GameAssets&>(*s).componentProgess(ratio);
            });
        });
    }
}

// Returns true only when the texture was already loaded, and then s_thumbLoaded has been
// dispatched before the return, so a listener has to be added before the call.
bool GameAssets::loadThumb(const std::string& fullPath, const std::string& name) {
    if (auto t = getThumbTexture(name)) {
        s_thumbLoaded.dispatch(name, t);
        return true;
    }
    if (thumbLoading.count(name)) return false;
    thumbLoading.insert(name);
    auto manager = getNextThumbLoader();
    if (!manager) {
        Logger::log("GameAssets: no thumbnail loader for " + name);
        return false;
    }
    // A file that the application package does not hold goes through the remote cache first.
    const bool cached = !pf::AppPackage::exists(fullPath);
    std::weak_ptr<pf::AssetManager> weak = manager->weak_from_this();
    // The fresh signal is there for the chain: without it the next thumbnail queued on this
    // manager would not start when this one ends. If the manager is gone or has no texture of that
    // name, listeners receive null.
    manager->queueComponentAssets(
        [weak, fullPath] {
            if (auto m = weak.lock()) m->enqueue(fullPath);
        },
        std::make_shared<Signal0>(),
        [weak, name] {
            auto m = weak.lock();
            s_thumbLoaded.dispatch(name, m ? m->getTexture(name) : nullptr);
        },
        cached);
    manager->processLoadQueue();
    return false;
}

std::shared_ptr<pf::Texture> GameAssets::getThumbTexture(const std::string& name) {
    for (const auto& loader : thumbLoaders) {
        if (auto t = loader->getTexture(name)) return t;
    }
    return nullptr;
}

std::shared_ptr<GameAssets> GameAssets::getNextThumbLoader() {
    if (thumbLoaders.empty()) return nullptr;
    // With three loaders the index runs 0, 1, 2, 0, which spreads thumbnails so that three can
    // load side by side. The check below restarts an index left too high after the count went
    // down.
    const int count = std::min<int>(maxThumbLoaders, int(thumbLoaders.size()));
    if (currentThumbLoaderIndex >= count) currentThumbLoaderIndex = 0;
    auto loader = thumbLoaders[currentThumbLoaderIndex];
    currentThumbLoaderIndex = (currentThumbLoaderIndex + 1) % count;
    return loader;
}

void GameAssets::registerSounds(const std::string& prefix) {
    for (const std::string& name : getSoundNames(prefix)) {
        // The player gets the bytes under the manager's own name for the sound.
        if (const std::string* bytes = getSound(name)) pf::SoundPlayer::instance().loadFromMemory(name, *bytes);
    }
}

void GameAssets::startLoadedSfx() { registerSounds("sfx"); }

void GameAssets::startLoadedMusic() {
    registerSounds("music");
    // Raised after the registration, so listeners can already play the music by name.
    s_musicReady.dispatch();
}

void GameAssets::dispose() {
    pf::AssetManager::dispose();
    // Dropping the timer and the chain abandons the running step: its function and signal are not
    // called, nor are those of the waiting steps. Clearing loadInProgress_ at the end lets
    // processLoadQueue start new steps afterwards.
    pf::Juggler::main().removeTweens(stepTimer_);
    if (chainSlot_) chainSlot_->dispose();
    chainSlot_.reset();
    completeSignal_.reset();
    completeFunction_ = nullptr;
    componentQueue.clear();
    loadInProgress_ = false;
}
