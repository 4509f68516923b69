#pragma once
// The platform's asset manager: a queue of files loaded one after another (as many per frame as a
// few milliseconds allow, so a progress bar moves and the frame rate holds), each named by its file
// name without folder, extension and query. Pictures are decoded on worker threads a few files
// ahead of the queue and handed to the graphics driver as they come, so a big texture sheet never
// holds up a frame; they still count done in their turn. It builds textures (at its scale factor),
// texture atlases from their XML descriptions, bitmap fonts (their description, XML or text form,
// kept as XML, and their page texture), XML documents (".xml", ".pex") and sounds (kept as bytes
// for the sound player). Files come from the application package ("game/..."; a "?v=" query is
// ignored), from application storage ("app-storage:/..."), or over HTTP(S). A file that fails is
// logged by name and counts as done, so a load always reaches progress 1. The engine's GameAssets
// holds managers through shared pointers; main thread only.
//
// Its parts with homes of their own: what an address says (AssetAddress.h), the pictures of a load
// decoding ahead of it, texture pages streamed in bands (PictureDecodes.h), pictures that began
// decoding before the manager existed (PictureHandOver.h), pictures asked for one at a time
// (PictureRequests.h), and the atlases and fonts built from descriptions (AssetDescriptions.h).
#include "platform/assets/AssetAddress.h"
#include "platform/assets/AssetDescriptions.h"
#include "platform/assets/PictureDecodes.h"
#include "platform/assets/PictureRequests.h"
#include "platform/display/EventDispatcher.h"
#include "platform/support/CallbackList.h"
#include "platform/support/Xml.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class Texture;
class TextureAtlas;

class AssetManager : public EventDispatcher, public std::enable_shared_from_this<AssetManager> {
public:
    // Raised on every live manager after the graphics context came back and its textures with it.
    static constexpr const char* TEXTURES_RESTORED = "texturesRestored";
    static constexpr const char* STORAGE_SCHEME = AssetAddress::STORAGE_SCHEME;

    using ProgressFn = std::function<void(double ratio)>;
    using TextureFn = PictureRequests::TextureFn;
    using FontBuilder = AssetDescriptions::FontBuilder;

    struct PendingFile {
        std::string url;   // may be rewritten before loading (the download cache does)
        std::string name;
    };

    explicit AssetManager(double scaleFactor = 1.0, bool useMipmaps = false);
    ~AssetManager() override;

    double scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(double scale);
    // Kept for the engine's settings; textures are drawn without mipmaps.
    bool useMipmaps() const { return useMipmaps_; }
    // Keeps a font's XML among the XML documents after the font is built.
    bool keepFontXmls() const { return keepFontXmls_; }
    void setKeepFontXmls(bool keep) { keepFontXmls_ = keep; }

    // The name of a file: "game/textures/particles/ps_pop.pex?v=6.1" is "ps_pop".
    static std::string nameOf(const std::string& url) { return AssetAddress::nameOf(url); }

    // Queues a file; one whose address (without query) is already pending is not queued twice.
    void enqueue(const std::string& url);
    void enqueue(const std::vector<std::string>& urls);
    std::vector<PendingFile>& pending() { return pending_; }
    size_t numQueuedAssets() const { return pending_.size(); }
    void purgeQueue() { pending_.clear(); }

    // Loads every pending file, calling onProgress with the ratio of files done (0 first, exactly 1
    // once everything, including the atlases and fonts built from them, is in place). A call while
    // a load runs adds its files to that load. Progress also goes to progressListeners().
    void loadQueue(ProgressFn onProgress);
    bool isLoading() const { return loading_; }
    // Pictures decoding ahead for this manager's loads: each one a load reaches is taken from the
    // hand-over instead of being decoded again (the rule is in PictureHandOver.h). The manager lets
    // go of the hand-over once it has taken everything, or when it is purged.
    void takeHandOver(std::shared_ptr<PictureHandOver> handOver) { decodes_.takeHandOver(std::move(handOver)); }
    bool hasHandOver() const { return decodes_.hasHandOver(); }
    CallbackList<double>& progressListeners() { return progressListeners_; }

    // One picture outside the queue, under name; callers asking for a name that is loading wait for
    // that load. The callback gets the texture, or nullptr when the file could not be loaded.
    void loadTexture(const std::string& url, const std::string& name, TextureFn callback);

    // Textures: own ones first, then the regions of the atlases. Null when neither has the name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return getTexture(name) != nullptr; }
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // Forgets the texture; with dispose its GPU memory is freed at once (images still showing it go blank).
    void removeTexture(const std::string& name, bool dispose = true);

    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void removeTextureAtlas(const std::string& name, bool dispose = true);

    XmlDocument getXml(const std::string& name) const;
    std::vector<std::string> getXmlNames(const std::string& prefix = "") const;
    void addXml(const std::string& name, XmlDocument xml);
    void removeXml(const std::string& name);

    bool hasSound(const std::string& name) const { return sounds_.count(name) != 0; }
    // The sound file's bytes, or nullptr.
    const std::string* getSound(const std::string& name) const;
    std::vector<std::string> getSoundNames(const std::string& prefix = "") const;
    void removeSound(const std::string& name) { sounds_.erase(name); }

    const BitmapFontAsset* getFont(const std::string& name) const;
    std::vector<std::string> getFontNames(const std::string& prefix = "") const;
    // Installs the builder; returns the previous one.
    static FontBuilder setFontBuilder(FontBuilder builder) { return AssetDescriptions::setFontBuilder(std::move(builder)); }

    // Frees every asset and forgets the queue; the manager can be used again.
    void purge();
    void dispose() {
        purge();
        removeEventListeners();
    }

    // Raises "texturesRestored" on every live manager; the stage's "contextCreated" calls it.
    static void contextRestored();

private:
    struct Loaded {
        std::string name;
        std::string extension;
        std::string url;
    };
    void loadNext();
    // After a downloaded file: the next step on the next frame, or the end of the load.
    void continueAfter();
    // Starts decoding the next few pictures of the load that are not decoding yet.
    void startDecodes();
    // A picture of the load is back from its decode: the load goes on when it waited for it.
    void pictureDecoded(size_t index);
    // Counts a picture of the load done, kept under its name or logged as failed.
    void storePicture(const PendingFile& file, std::shared_ptr<Texture> texture);
    // Keeps a texture under name (false for none or the placeholder).
    bool keepTexture(const std::string& name, std::shared_ptr<Texture> texture);
    // Keeps one read file (not a picture) as what its kind makes of it and counts it done.
    void storeFile(const PendingFile& file, bool ok, std::string bytes);
    void finishLoad();
    void reportProgress(double ratio);
    void watchContext();

    double scaleFactor_;
    bool useMipmaps_;
    bool keepFontXmls_ = false;

    std::vector<PendingFile> pending_;
    std::vector<PendingFile> loadingFiles_;
    size_t filesDone_ = 0;
    bool loading_ = false;
    std::vector<ProgressFn> progressFns_;
    CallbackList<double> progressListeners_;
    // Descriptions that become atlases and fonts once every file of the load is in.
    AssetDescriptions descriptions_;
    // Pictures of the load by their place in it, and whether the load waits for the next one.
    PictureDecodes decodes_;
    bool waitingForDecode_ = false;

    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<TextureAtlas>> atlases_;
    std::map<std::string, XmlDocument> xmls_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, BitmapFontAsset> fonts_;
    PictureRequests requests_;
    // Whether the manager still exists when a queued step runs.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pf
