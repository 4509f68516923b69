/*
 * Answers requests for single pictures by name, joining those that arrive while a load for the
 * same name is running. load queues the callback in waiters_ and starts a local decode or a
 * download; each route ends in deliver, which empties that name's queue. The asynchronous steps
 * hold a copy of the alive_ flag and check it before touching the object, so a result that arrives
 * after cancel or destruction is dropped.
 */
#include "platform/assets/PictureRequests.h"

#include "platform/assets/AssetAddress.h"
#include "platform/assets/PictureDecodes.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

namespace pf {

PictureRequests::PictureRequests(Owner owner) : owner_(std::move(owner)) {}

PictureRequests::~PictureRequests() { *alive_ = false; }

void PictureRequests::cancel() {
    waiters_.clear();
    *alive_ = false;
    // Running loads keep the old flag, now false, while requests made from here on get a fresh
    // one. A name asked for again after cancel therefore starts a new load.
    alive_ = std::make_shared<bool>(true);
}

void PictureRequests::load(const std::string& url, const std::string& name, TextureFn callback) {
    if (auto existing = owner_.textures.find(name); existing != owner_.textures.end()) {
        if (callback) callback(existing->second);
        return;
    }
    auto& waiters = waiters_[name];
    const bool running = !waiters.empty();
    // An empty callback is queued too, because a non-empty list is what marks the name as loading.
    waiters.push_back(std::move(callback));
    if (running) return;

    const Request file{url, name};
    const auto picked = [alive = alive_, this, file](DecodedImage&& image, bool fromFile) {
        if (!*alive) return;
        if (image.ok()) {
            const double scale = owner_.scaleFactor;
            owner_.keep(file.name, PictureDecodes::prepared(
                                       fromFile ? Texture::fromDecodedFile(std::move(image), AssetAddress::localPath(file.url), scale)
                                                : Texture::fromDecoded(std::move(image), file.name, scale)));
        } else {
            log("Picture " + file.name + " could not be read (" + image.error + ")");
        }
        // The texture is looked up again rather than assumed, so a picture that failed to decode
        // or was not kept is answered with nullptr.
        const auto it = owner_.textures.find(file.name);
        deliver(file.name, it == owner_.textures.end() ? nullptr : it->second);
    };
    if (AssetAddress::isRemote(url)) {
        Http::get(url, [alive = alive_, this, file, picked](const HttpResult& result) {
            if (!*alive) return;
            if (!result.ok()) {
                log("Picture " + file.name + " failed to download: " + result.error);
                deliver(file.name, nullptr);
                return;
            }
            ImageDecoder::decodeBytes(result.body, [picked](DecodedImage&& image) { picked(std::move(image), false); });
        });
        return;
    }
    const std::string path = AssetAddress::localPath(url);
    if (path.empty()) {
        // Posted rather than answered here, so the callback does not run inside the caller's own
        // load call.
        MainQueue::post([alive = alive_, this, file] {
            if (!*alive) return;
            log("Picture " + file.name + " could not be loaded");
            deliver(file.name, nullptr);
        });
        return;
    }
    ImageDecoder::decodeFile(path, [picked](DecodedImage&& image) { picked(std::move(image), true); });
}

void PictureRequests::deliver(const std::string& name, const std::shared_ptr<Texture>& texture) {
    // The list leaves the map before any callback runs, so a callback may call load or cancel
    // without disturbing this loop.
    auto node = waiters_.extract(name);
    if (node.empty()) return;
    for (auto& fn : node.mapped())
        if (fn) fn(texture);
}

}  // namespace pf
