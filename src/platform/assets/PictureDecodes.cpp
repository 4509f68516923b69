/*
 * Decodes the pictures of a load ahead of their turn, each under its index in that load. start
 * takes a picture from the hand-over if it can, else streams a PNG in bands or decodes the picture
 * whole; finishDecode then keeps the texture and tells the owner, which fetches it with take.
 * Callbacks hold the shared Decode and read its owner and index when they run, so a running decode
 * can change owners.
 */
#include "platform/assets/PictureDecodes.h"

#include "platform/app/Application.h"
#include "platform/assets/AssetAddress.h"
#include "platform/assets/PictureHandOver.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"

#include <cmath>

namespace pf {

PictureDecodes::PictureDecodes(const double& scaleFactor, std::function<void(size_t index)> onDone)
    : scaleFactor_(scaleFactor), onDone_(std::move(onDone)) {}

// Running decodes hold this flag as ownerAlive, which tells them that their owner pointer may no
// longer be used.
PictureDecodes::~PictureDecodes() { *alive_ = false; }

void PictureDecodes::takeHandOver(std::shared_ptr<PictureHandOver> handOver) {
    // An empty hand-over is treated as none, and a new one replaces the one before.
    handOver_ = handOver && !handOver->empty() ? std::move(handOver) : nullptr;
}

void PictureDecodes::cancel() {
    decodes_.clear();
    handOver_.reset();
    *alive_ = false;
    // Old decodes keep the flag that is now false, while pictures started from here on get the new
    // one.
    alive_ = std::make_shared<bool>(true);
}

PictureDecodes::Progress PictureDecodes::progress(size_t index) const {
    const auto it = decodes_.find(index);
    if (it == decodes_.end()) return Progress::NotStarted;
    return it->second->done ? Progress::Done : Progress::Decoding;
}

std::shared_ptr<Texture> PictureDecodes::take(size_t index) {
    const auto it = decodes_.find(index);
    // Ask progress first: an unfinished decode also gives nullptr here, and its entry is dropped.
    if (it == decodes_.end()) return nullptr;
    std::shared_ptr<Texture> texture = std::move(it->second->texture);
    decodes_.erase(it);
    return texture;
}

void PictureDecodes::start(size_t index, const std::string& url) {
    // Harmless to repeat for an index, and skips files that are downloaded or are not pictures.
    if (decodes_.count(index) || AssetAddress::isRemote(url) || !AssetAddress::isPicture(url)) return;
    if (handOver_ && handOver_->handTo(url, *this, index)) {
        if (handOver_->empty()) handOver_.reset();
        return;
    }
    const std::string path = AssetAddress::localPath(url);
    // No entry is made, so progress stays NotStarted and the load counts the picture as failed.
    if (path.empty()) return;
    auto decode = std::make_shared<Decode>();
    // Entered before decoding begins, so the result has an owner to go to however soon it comes.
    own(index, decode);
    if (AssetAddress::extensionOf(url) == "png" && graphicsReady()) {
        streamPage(decode, path);
        return;
    }
    decodeWhole(decode, path);
}

void PictureDecodes::own(size_t index, const std::shared_ptr<Decode>& decode) {
    decode->owner = this;
    decode->index = index;
    decode->ownerAlive = alive_;
    decodes_[index] = decode;
}

bool PictureDecodes::moveTo(size_t index, PictureDecodes& into, size_t intoIndex) {
    const auto it = decodes_.find(index);
    // Refused when the target index is taken, so no decode there is overwritten. A finished decode
    // moves too and shows as Done at its new index, without a second onDone_.
    if (it == decodes_.end() || into.decodes_.count(intoIndex)) return false;
    const std::shared_ptr<Decode> decode = std::move(it->second);
    decodes_.erase(it);
    into.own(intoIndex, decode);
    return true;
}

bool PictureDecodes::graphicsReady() {
    Application* app = Application::current();
    return app && app->hasGraphics();
}

void PictureDecodes::streamPage(const std::shared_ptr<Decode>& decode, const std::string& path) {
    // A texture page goes to the driver a band of rows at a time as it is decoded, so the decoded
    // page never sits whole beside the driver's copy.
    struct Stream {
        std::shared_ptr<ConcreteTexture> texture;
        bool over = false;
    };
    auto stream = std::make_shared<Stream>();
    // Fixed when streaming starts, unlike in decodeWhole, because the texture is made at the
    // header, before the picture is complete.
    const double scale = scaleFactor_ > 0 && std::isfinite(scaleFactor_) ? scaleFactor_ : 1.0;
    ImageDecoder::Streamed streamed;
    streamed.header = [decode, stream, path, scale](int width, int height) {
        // Without graphics at this point no texture is made; the bands are then ignored and done
        // falls back to decodeWhole.
        if (!decode->heard() || stream->over || !graphicsReady()) return;
        stream->texture = ConcreteTexture::streamedFile(width, height, scale, path);
    };
    streamed.band = [decode, stream](int firstRow, int rows, std::vector<uint8_t>&& rgba) {
        if (!decode->heard() || stream->over || !stream->texture || !graphicsReady()) return;
        stream->texture->uploadRows(firstRow, rows, rgba.data());
    };
    streamed.done = [decode, stream, path](const std::string& error) {
        stream->over = true;
        if (!decode->heard()) return;
        if (!error.empty() || !stream->texture) {
            log("Texture page " + RelativePath::withoutQuery(path) + " not decoded in bands (" +
                (error.empty() ? std::string("no graphics") : error) + "); decoding it whole");
            // The partly filled texture is let go before the second try. The same Decode goes on
            // and still counts as Decoding, so a waiting load keeps waiting.
            stream->texture.reset();
            decodeWhole(decode, path);
            return;
        }
        finishDecode(decode, std::move(stream->texture));
    };
    ImageDecoder::streamPngFile(path, std::move(streamed));
}

void PictureDecodes::finishDecode(const std::shared_ptr<Decode>& decode, std::shared_ptr<Texture> texture) {
    decode->texture = std::move(texture);
    // Must be set before onDone_, which may go straight into the load's next step and take the
    // texture.
    decode->done = true;
    decode->owner->onDone_(decode->index);
}

void PictureDecodes::decodeWhole(const std::shared_ptr<Decode>& decode, const std::string& path) {
    ImageDecoder::decodeFile(path, [decode, path](DecodedImage&& image) {
        if (!decode->heard()) return;
        // Handed to the driver as soon as it is decoded, even ahead of its turn, so that its
        // upload overlaps the decoding of the pictures before it; at the scale of the set that
        // holds it by then.
        finishDecode(decode, prepared(Texture::fromDecodedFile(std::move(image), path, decode->owner->scaleFactor_)));
    });
}

std::shared_ptr<Texture> PictureDecodes::prepared(std::shared_ptr<Texture> texture) {
    // Handed to the graphics driver now, while the load runs, rather than by the first frame that
    // shows it; a file's pixels are let go once the driver has them.
    Application* app = Application::current();
    // glName is called for its upload, not its result. Without graphics the texture is passed on
    // as it is.
    if (texture && texture != Texture::placeholder() && app && app->hasGraphics())
        if (ConcreteTexture* root = texture->root()) root->glName();
    return texture;
}

}  // namespace pf
