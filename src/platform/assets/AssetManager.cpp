/*
 * Runs a load as a chain of steps on the main queue: loadQueue moves the pending files into
 * loadingFiles_ and posts the first step, and loadNext stores file after file until the frame
 * budget is spent, a download starts or a picture is still decoding. filesDone_ is both the count
 * of finished files and the index of the current one, so storePicture and storeFile must each
 * advance it exactly once per file. Steps that outlive a call hold alive_ and stop when it turns
 * false. finishLoad builds atlases and fonts, resets the load's state and then reports 1. The rest
 * looks up, adds and removes assets by name.
 */
#include "platform/assets/AssetManager.h"

#include "platform/app/Application.h"
#include "platform/assets/FontDescription.h"
#include "platform/assets/PictureDecodes.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pf {

namespace {

// Files are read one after another within a frame until this much of it is spent; the rest wait
// for the next frame, so the progress bar still moves and the frame rate holds. The budget is real
// working time, not the animation clock.
constexpr double kFrameBudgetMs = 8.0;
// Pictures decoded ahead of the queue at most, so a long queue of pictures does not hold all of
// them in memory at once.
constexpr size_t kDecodeAhead = 6;

// The map is sorted, so the names with a prefix stand side by side: the walk starts at the first
// key not below the prefix and stops at the first without it. With "ps_" over "hero", "ps_a",
// "ps_pop" and "rock" it starts at "ps_a" and stops at "rock". An empty prefix gives every name.
template <class Map>
std::vector<std::string> namesOf(const Map& map, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto it = map.lower_bound(prefix); it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->first);
    return out;
}

// Frees a texture that is its own root. A region of a bigger texture is left alone, because
// disposing its root would blank the other regions too, and the placeholder is shared by whoever
// shows it.
void disposeTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture == Texture::placeholder()) return;
    if (ConcreteTexture* root = texture->root(); root && static_cast<Texture*>(root) == texture.get()) root->dispose();
}

// Never destroyed, so a manager held by a static (the game's shared assets) can still leave the
// list while the program exits.
std::vector<AssetManager*>& liveManagers() {
    static auto* managers = new std::vector<AssetManager*>;
    return *managers;
}


}  // namespace

// Joins the list through which contextRestored finds the manager, and has the current stage
// watched if no earlier manager saw to it.
AssetManager::AssetManager(double scaleFactor, bool useMipmaps)
    : useMipmaps_(useMipmaps),
      decodes_(scaleFactor_, [this](size_t index) { pictureDecoded(index); }),
      requests_({.textures = textures_,
                 .keep = [this](const std::string& name, std::shared_ptr<Texture> texture) {
                     return keepTexture(name, std::move(texture));
                 },
                 .scaleFactor = scaleFactor_}) {
    setScaleFactor(scaleFactor);
    liveManagers().push_back(this);
    watchContext();
}

// Queued steps keep their own pointer to the flag, so they can still read it and stop after the
// manager is gone.
AssetManager::~AssetManager() {
    *alive_ = false;
    std::erase(liveManagers(), this);
}

// Zero, negative, infinite and NaN scales become 1, so textures are never made with a scale that
// cannot be divided by.
void AssetManager::setScaleFactor(double scale) {
    scaleFactor_ = (scale > 0 && std::isfinite(scale)) ? scale : 1.0;
}

// Called as each manager is made. One made before there is a stage adds no listener; the next one
// made once a stage exists adds it for all of them. The weak pointer lets an old stage go and
// tells a new one apart from it.
void AssetManager::watchContext() {
    // One listener per stage: the stage's "contextCreated" tells every manager at once.
    static std::weak_ptr<Stage> watched;
    Application* app = Application::current();
    if (!app || !app->stagePtr()) return;
    if (watched.lock() == app->stagePtr()) return;
    watched = app->stagePtr();
    app->stage().addEventListener(Event::CONTEXT_CREATED, [](Event&) { AssetManager::contextRestored(); });
}

void AssetManager::contextRestored() {
    // Listeners may create or destroy managers, so the walk goes over a copy and looks each
    // manager up in the live list again before touching it.
    const std::vector<AssetManager*> managers = liveManagers();
    for (AssetManager* m : managers)
        if (std::find(liveManagers().begin(), liveManagers().end(), m) != liveManagers().end())
            m->dispatchEventWith(TEXTURES_RESTORED);
}

void AssetManager::enqueue(const std::string& url) {
    const std::string key = RelativePath::withoutQuery(url);
    // Addresses are compared without their query, so "a.png?v=1" and "a.png?v=2" are the same file
    // and the first one queued wins.
    const auto same = [&key](const PendingFile& f) { return RelativePath::withoutQuery(f.url) == key; };
    if (std::any_of(pending_.begin(), pending_.end(), same)) return;
    // The search starts at filesDone_, so it includes the file being loaded now. A file this load
    // has already finished may be queued again.
    if (loading_ && std::any_of(loadingFiles_.begin() + std::ptrdiff_t(filesDone_), loadingFiles_.end(), same))
        return;
    pending_.push_back({url, nameOf(url)});
}

void AssetManager::enqueue(const std::vector<std::string>& urls) {
    for (const auto& u : urls) enqueue(u);
}

void AssetManager::loadQueue(ProgressFn onProgress) {
    if (onProgress) progressFns_.push_back(std::move(onProgress));
    // Files added to a running load go behind its own, so the indexes of the decodes under way
    // stay right. The ratio can fall: 3 of 4 done is 0.75, and with 4 more files it is 3 of 8, or
    // 0.375.
    for (auto& f : pending_) loadingFiles_.push_back(std::move(f));
    pending_.clear();
    if (!loading_) filesDone_ = 0;
    // The first pictures start decoding now, while the load's first step waits for its frame.
    startDecodes();
    if (loading_) return;
    loading_ = true;
    // Progress 0 is told from the queued step, not from inside loadQueue. An empty queue takes the
    // same way and still ends with 1.
    MainQueue::post([alive = alive_, this] {
        if (!*alive) return;
        reportProgress(0.0);
        loadNext();
    });
}

void AssetManager::loadNext() {
    const auto began = std::chrono::steady_clock::now();
    for (;;) {
        // Reached at once when the load has no files; a load with files normally ends at the check
        // after a file is stored.
        if (filesDone_ >= loadingFiles_.size()) {
            finishLoad();
            return;
        }
        startDecodes();
        // A copy, because loadingFiles_ may grow or be emptied while a download or a decode still
        // needs the entry.
        const PendingFile file = loadingFiles_[filesDone_];
        const bool picture = AssetAddress::isPicture(file.url);
        if (AssetAddress::isRemote(file.url)) {
            // The load rests here until the answer comes: filesDone_ stays on this file and no
            // other step is queued. Each way through the callback stores the file once and then
            // calls continueAfter.
            Http::get(file.url, [alive = alive_, this, file, picture](const HttpResult& result) {
                if (!*alive) return;
                if (!result.ok()) log("Asset " + file.name + " failed to download: " + result.error);
                if (picture && result.ok()) {
                    // The downloaded picture is decoded off the game thread like a packaged one.
                    ImageDecoder::decodeBytes(result.body, [alive, this, file](DecodedImage&& image) {
                        // The manager may have gone or been purged during the decode as well, so
                        // the flag is asked a second time.
                        if (!*alive) return;
                        storePicture(file, PictureDecodes::prepared(Texture::fromDecoded(std::move(image), file.name, scaleFactor_)));
                        continueAfter();
                    });
                    return;
                }
                // Takes files that are not pictures, and failed downloads of either sort, which
                // storeFile logs and counts as done.
                storeFile(file, result.ok(), result.body);
                continueAfter();
            });
            return;
        }
        if (picture) {
            // Package and storage pictures are decoded on the worker threads, several ahead of
            // the queue; the load goes on from here once this one is back.
            const PictureDecodes::Progress progress = decodes_.progress(filesDone_);
            // startDecodes has just covered this index, so a picture without a decode is one that
            // could not be started, for example because its address gives no local path. It counts
            // as failed.
            if (progress == PictureDecodes::Progress::NotStarted) {
                storeFile(file, false, std::string());
            } else if (progress == PictureDecodes::Progress::Decoding) {
                // Leaves without queueing a step; pictureDecoded takes the load up again when this
                // index comes back.
                waitingForDecode_ = true;
                return;
            } else {
                storePicture(file, decodes_.take(filesDone_));
            }
        } else {
            auto bytes = AssetAddress::readLocal(file.url);
            storeFile(file, bytes.has_value(), bytes ? std::move(*bytes) : std::string());
        }
        // Asked before any ratio is worked out: after the last file it would be 1, which listeners
        // may only hear once finishLoad has built the atlases and fonts.
        if (filesDone_ >= loadingFiles_.size()) {
            finishLoad();
            return;
        }
        const double spentMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        // A download gets a step of its own, so the progress so far is told before the load starts
        // to wait for the network.
        const bool nextRemote = AssetAddress::isRemote(loadingFiles_[filesDone_].url);
        const double ratio = double(filesDone_) / double(loadingFiles_.size());
        if (spentMs >= kFrameBudgetMs || nextRemote) {
            // The rest waits for the next frame; that step is scheduled before progress is told,
            // so a listener that throws cannot stall the load.
            MainQueue::post([alive = alive_, this] {
                if (*alive) loadNext();
            });
            reportProgress(ratio);
            return;
        }
        // A local copy of the pointer, since the listener may destroy the manager and alive_ with
        // it.
        const std::shared_ptr<bool> alive = alive_;
        try {
            reportProgress(ratio);
        } catch (...) {
            // The exception goes on to the caller, but the next step is queued first, so the load
            // continues.
            MainQueue::post([alive, this] {
                if (*alive) loadNext();
            });
            throw;
        }
        // A listener may have dropped or purged the manager.
        if (!*alive || !loading_) return;
    }
}

void AssetManager::continueAfter() {
    // The end is told by finishLoad alone. Otherwise the next step is queued before progress is
    // reported, so it survives a listener that throws.
    if (filesDone_ >= loadingFiles_.size()) {
        finishLoad();
        return;
    }
    MainQueue::post([alive = alive_, this] {
        if (*alive) loadNext();
    });
    reportProgress(double(filesDone_) / double(loadingFiles_.size()));
}

void AssetManager::startDecodes() {
    // The window counts files of any kind, from the current one on: with 4 of 20 done it covers
    // indexes 4 to 9. Indexes already decoding are passed over by start, so calling this at every
    // step does no double work.
    const size_t end = std::min(loadingFiles_.size(), filesDone_ + kDecodeAhead);
    for (size_t index = filesDone_; index < end; ++index) decodes_.start(index, loadingFiles_[index].url);
}

void AssetManager::pictureDecoded(size_t index) {
    // A picture decoded ahead of its turn just stays in decodes_ until loadNext reaches it. The
    // flag must be cleared before loadNext, which may set it again for the next picture; clearing
    // it afterwards would lose that wait and stall the load.
    if (waitingForDecode_ && index == filesDone_) {
        waitingForDecode_ = false;
        loadNext();
    }
}

void AssetManager::storePicture(const PendingFile& file, std::shared_ptr<Texture> texture) {
    if (!keepTexture(file.name, std::move(texture)))
        log("Asset failed to load: " + file.name + " (" + RelativePath::withoutQuery(file.url) + ")");
    ++filesDone_;
}

bool AssetManager::keepTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Refusing the placeholder lets the caller count it as a failure, and a texture already kept
    // under the name stays.
    if (!texture || texture == Texture::placeholder()) return false;
    textures_[name] = std::move(texture);
    return true;
}

void AssetManager::storeFile(const PendingFile& file, bool ok, std::string bytes) {
    using Kind = AssetAddress::Kind;
    const std::string ext = AssetAddress::extensionOf(file.url);
    const Kind kind = AssetAddress::kindOf(ext);
    if (ok) {
        switch (kind) {
            case Kind::Texture:
                // Pictures are decoded and kept by storePicture; one only comes here when it failed.
                ok = false;
                break;
            case Kind::Xml: {
                // Only a ".fnt" file may be in the text form; both forms give the same document,
                // so the root decides the rest.
                XmlDocument doc = ext == "fnt" && FontDescription::isText(bytes)
                                      ? FontDescription::fromText(bytes, file.name)
                                      : Xml::parse(bytes, file.name);
                ok = doc != nullptr;
                if (!doc) break;
                // The root name is copied out, as the document itself is moved away below.
                const std::string root = doc->document_element().name();
                if (root == "TextureAtlas")
                    descriptions_.addAtlas(file.name, std::move(bytes));
                else if (root == "font")
                    descriptions_.addFont(file.name, std::move(doc));
                else
                    xmls_[file.name] = std::move(doc);
                break;
            }
            case Kind::Sound:
                // An empty sound file counts as failed, so a sound stored by a load has bytes.
                ok = !bytes.empty();
                if (ok) sounds_[file.name] = std::move(bytes);
                break;
            case Kind::Unknown:
                log("Asset " + file.name + " is of no kind the manager loads (." + ext + ")");
                ok = false;
                break;
        }
    }
    if (!ok) log("Asset failed to load: " + file.name + " (" + RelativePath::withoutQuery(file.url) + ")");
    // Counted whether it worked or not; otherwise a bad file would be tried again without end.
    ++filesDone_;
}

void AssetManager::finishLoad() {
    // Must come before the callbacks, which may ask for atlas regions and fonts as soon as they
    // hear 1.
    descriptions_.build({.textures = textures_,
                         .texture = [this](const std::string& name) { return getTexture(name); },
                         .atlases = atlases_,
                         .fonts = fonts_,
                         .xmls = xmls_,
                         .keepFontXmls = keepFontXmls_});

    // The state is reset before anyone is told, so a callback can call loadQueue and start a fresh
    // load. The decodes go too, because the next load's indexes begin at 0 again.
    loading_ = false;
    loadingFiles_.clear();
    decodes_.clear();
    waitingForDecode_ = false;
    filesDone_ = 0;
    // Taken out of the member first, so that a function a callback passes to a new load is not
    // called for this one.
    const std::vector<ProgressFn> fns = std::move(progressFns_);
    progressFns_.clear();
    for (const auto& fn : fns) fn(1.0);
    progressListeners_.dispatch(1.0);
}

void AssetManager::reportProgress(double ratio) {
    // Runs over a copy, because a callback may add another through loadQueue or clear the list
    // through purge.
    const std::vector<ProgressFn> fns = progressFns_;
    for (const auto& fn : fns) fn(ratio);
    progressListeners_.dispatch(ratio);
}

void AssetManager::loadTexture(const std::string& url, const std::string& name, TextureFn callback) {
    requests_.load(url, name, std::move(callback));
}

std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const {
    // An own texture hides a region of the same name; among atlases the first by atlas name wins.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    for (const auto& [atlasName, atlas] : atlases_)
        if (auto t = atlas->getTexture(name)) return t;
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> out = namesOf(textures_, prefix);
    for (const auto& [atlasName, atlas] : atlases_)
        for (auto& n : atlas->getNames(prefix)) out.push_back(std::move(n));
    // The same name may come from the textures and from several atlases. Sorting puts equal names
    // together, which unique needs to drop them.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (!texture) return;
    // Replaces a texture of the same name without disposing the old one, which lives on with
    // whoever still holds it.
    textures_[name] = std::move(texture);
}

void AssetManager::removeTexture(const std::string& name, bool dispose) {
    // Looks among the manager's own textures, so the name of an atlas region does nothing here.
    const auto it = textures_.find(name);
    if (it == textures_.end()) return;
    if (dispose) disposeTexture(it->second);
    textures_.erase(it);
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const {
    const auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    if (atlas) atlases_[name] = std::move(atlas);
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
    const auto it = atlases_.find(name);
    if (it == atlases_.end()) return;
    if (dispose) disposeTexture(it->second->texture());
    // Only the atlas entry goes; a page also kept among the textures stays listed there.
    atlases_.erase(it);
}

XmlDocument AssetManager::getXml(const std::string& name) const {
    const auto it = xmls_.find(name);
    return it == xmls_.end() ? nullptr : it->second;
}

std::vector<std::string> AssetManager::getXmlNames(const std::string& prefix) const { return namesOf(xmls_, prefix); }

void AssetManager::addXml(const std::string& name, XmlDocument xml) {
    if (xml) xmls_[name] = std::move(xml);
}

void AssetManager::removeXml(const std::string& name) { xmls_.erase(name); }

const std::string* AssetManager::getSound(const std::string& name) const {
    const auto it = sounds_.find(name);
    // Points into the map: adding other sounds leaves it valid, but removing this one or purging
    // does not.
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetManager::getSoundNames(const std::string& prefix) const {
    return namesOf(sounds_, prefix);
}

const BitmapFontAsset* AssetManager::getFont(const std::string& name) const {
    const auto it = fonts_.find(name);
    // Valid for as long as this font's entry stays in the map, as with getSound.
    return it == fonts_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetManager::getFontNames(const std::string& prefix) const { return namesOf(fonts_, prefix); }

void AssetManager::purge() {
    // Disposing comes before the maps are cleared, since they are the way to the textures.
    // Graphics memory is freed even when others still hold a texture.
    for (auto& [name, t] : textures_) disposeTexture(t);
    for (auto& [name, a] : atlases_) disposeTexture(a->texture());
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    sounds_.clear();
    fonts_.clear();
    pending_.clear();
    // A load under way ends here; its queued steps find the manager renewed and stop.
    *alive_ = false;
    // A new flag, not the old one set back to true, as the steps already queued share the old one
    // and must keep finding it false. The progressListeners_ are left in place and hear later
    // loads.
    alive_ = std::make_shared<bool>(true);
    loadingFiles_.clear();
    decodes_.cancel();
    waitingForDecode_ = false;
    descriptions_.clear();
    progressFns_.clear();
    filesDone_ = 0;
    loading_ = false;
    requests_.cancel();
}

}  // namespace pf
