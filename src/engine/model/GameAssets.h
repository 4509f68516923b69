#pragma once
// The game's asset manager. Over the platform manager it adds: one main manager reached everywhere
// through the static `assets`, lookups by name that never fail (a missing texture shows the shared
// placeholder), the rule that turns an asset path into its versioned URL, a queue of load steps per
// manager that run one after another with a shared progress signal, single pictures loaded outside
// the queue, and thumbnails through three extra managers. The root view makes the main manager
// (twice per run: the preloader's, then the main one); managers live for the rest of the run.
#include "engine/model/AssetVersions.h"
#include "engine/model/ComponentQueueItem.h"
#include "platform/assets/AssetManager.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"
#include "signals/Signal2.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pf {
class Image;
class Scale3Image;
class Scale9Image;
struct Rectangle;
class Texture;
struct Token;
}  // namespace pf

class GameAssets : public pf::AssetManager {
public:
    using TextureCallback = std::function<void(const std::string& name, const std::shared_ptr<pf::Texture>& texture)>;

    // Seconds between a load step's full progress and its end.
    static constexpr double STEP_END_DELAY = 0.1;

    GameAssets(double scaleFactor = 1.0, bool useMipmaps = false);
    ~GameAssets() override;

    // The main manager; replaced by every initAssetManager.
    static std::shared_ptr<GameAssets> assets;
    static std::shared_ptr<AssetVersions> versions;
    static std::string assetsURL;
    static std::string remoteURL;
    // Progress (0 to 1) of the running load step of any manager.
    static Signal1<double> s_progress;
    static std::vector<std::shared_ptr<GameAssets>> thumbLoaders;
    static int maxThumbLoaders;
    static int currentThumbLoaderIndex;
    static std::unordered_set<std::string> thumbLoading;
    static Signal2<std::string, std::shared_ptr<pf::Texture>> s_thumbLoaded;
    static Signal0 s_musicReady;

    // A new main manager with these settings that keeps its fonts' XML, and maxThumbLoaders more
    // managers for thumbnails. What was taken from the previous main manager stays valid.
    static void initAssetManager(double scaleFactor = 1.0, bool useMipmaps = false);
    // Queues path on the main manager with its version query (see versionedUrl).
    static void enqueueAsset(const std::string& path, bool isRemote = false);
    // The URL enqueueAsset queues: prefix + path + "?v=" + the version of path's base name (none when
    // no table is set or path already carries "?v=").
    static std::string versionedUrl(const std::string& path, bool isRemote = false);

    // The named texture of the main manager, or the shared 20 by 20 placeholder.
    static std::shared_ptr<pf::Texture> texture(const std::string& name);
    static bool hasTexture(const std::string& name);
    static std::shared_ptr<pf::Image> image(const std::string& name);
    // A scale-9 image of the named texture cut by grid (texture points), its fixed parts at textureScale.
    static std::shared_ptr<pf::Scale9Image> scale9Image(const std::string& name, const pf::Rectangle& grid,
                                                        double textureScale = 1.0);
    // A scale-3 image of the named texture: the first cap and the stretching middle along direction.
    static std::shared_ptr<pf::Scale3Image> scale3Image(const std::string& name, double firstRegionSize,
                                                        double secondRegionSize,
                                                        const std::string& direction = "horizontal");
    // A new image on a new empty 3 by 3 texture, to be given a real texture later.
    static std::shared_ptr<pf::Image> emptyImagePlaceholder();

    // Loads one picture outside the queue and adds it to the main manager under name. Callers asking
    // for a name already loading wait for that load; a failed load calls back with the placeholder.
    static void loadBitmapTexture(const std::string& fullPath, const std::string& name, TextureCallback callback);

    // Calls fn whenever the main manager's textures were rebuilt after a lost graphics context;
    // owner removes it again with removeTexturesRestored.
    static void onTexturesRestored(const void* owner, std::function<void()> fn);
    static void removeTexturesRestored(const void* owner);

    // Thumbnails: true when it was already loaded (s_thumbLoaded is raised at once), else false and
    // s_thumbLoaded follows when its load ends (with no texture when it failed).
    static bool loadThumb(const std::string& fullPath, const std::string& name);
    static std::shared_ptr<pf::Texture> getThumbTexture(const std::string& name);
    static std::shared_ptr<GameAssets> getNextThumbLoader();

    // The load-step queue of this manager.
    void queueComponentAssets(std::function<void()> enqueueFunction, std::shared_ptr<Signal0> completeSignal,
                              std::function<void()> completeFunction = nullptr, bool mobileCache = false);
    // Starts the next waiting step when none runs.
    void processLoadQueue();
    bool loadInProgress() const { return loadInProgress_; }
    size_t waitingSteps() const { return componentQueue.size(); }

    // Registers the loaded sounds whose names begin with "sfx" (or "music") with the sound player.
    void startLoadedSfx();
    void startLoadedMusic();

    // The platform disposal, then the queue: the running step's chain and every waiting step are dropped.
    void dispose();

    std::deque<ComponentQueueItem> componentQueue;

private:
    void componentProgess(double ratio);
    void loadComplete();
    void loadThroughCache();
    void registerSounds(const std::string& prefix);
    void relayTexturesRestored();

    bool loadInProgress_ = false;
    std::shared_ptr<Signal0> completeSignal_;
    std::function<void()> completeFunction_;
    SlotPtr chainSlot_;
    std::shared_ptr<pf::Token> stepTimer_;
    pf::ListenerId restoredListener_ = 0;
};
