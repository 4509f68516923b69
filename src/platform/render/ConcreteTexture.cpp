/*
 * Makes a texture's GL storage on demand and keeps count of what is uploaded. glName() takes its
 * pixels from what is at hand: the decoder's buffer, the kept pixels, the file read again, or
 * zeros for a render target. Streamed files are filled by uploadRows() instead. Each upload enters
 * the texture in a list and a byte total shared by all textures, and dispose() and forgetContext()
 * take it out again. Both counters are plain globals without a lock.
 */
#include "platform/render/ConcreteTexture.h"

#include "platform/display/Stage.h"
#include "platform/render/GL.h"
#include "platform/support/Log.h"

#include <algorithm>

namespace pf {

namespace {
// Allocated once and never freed, so a texture destroyed late in the program's exit can still take
// itself off the list.
std::vector<const ConcreteTexture*>& uploadedTextures() {
    static auto* all = new std::vector<const ConcreteTexture*>;
    return *all;
}
size_t gUploadedBytes = 0;

size_t bytesOf(int width, int height, int channels) { return static_cast<size_t>(width) * height * channels; }

// Whether every alpha of RGBA rows is 255; stops at the first that is not.
bool everyAlphaFull(const uint8_t* rgba, size_t bytes) {
    // No pixels means not opaque: nothing is known of them yet.
    if (!rgba || bytes == 0) return false;
    for (size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}
}  // namespace

std::vector<ConcreteTexture::Uploaded> ConcreteTexture::uploaded() {
    std::vector<Uploaded> out;
    for (const ConcreteTexture* t : uploadedTextures())
        out.push_back({t->pixelWidth_, t->pixelHeight_, t->uploadedChannels_, t->source_ == Source::RenderTarget});
    return out;
}

size_t ConcreteTexture::uploadedBytes() { return gUploadedBytes; }

// Does nothing for a texture that is not listed, so repeated calls subtract its bytes once. It
// relies on uploadedChannels_ still being the value the bytes were added with.
void ConcreteTexture::forgetUpload() {
    auto& all = uploadedTextures();
    auto it = std::find(all.begin(), all.end(), this);
    if (it == all.end()) return;
    all.erase(it);
    gUploadedBytes -= bytesOf(pixelWidth_, pixelHeight_, uploadedChannels_);
}

bool loadImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out);

ConcreteTexture::ConcreteTexture(int pixelWidth, int pixelHeight, double scale, Source source,
                                 std::vector<uint8_t> pixels, std::string path)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), scale_(scale), source_(source),
      pixels_(std::move(pixels)), path_(std::move(path)) {
    // The size check keeps a vector of any other length, such as the empty one of a streamed file,
    // from counting as opaque.
    opaque_ = source_ != Source::RenderTarget &&
              pixels_.size() == bytesOf(pixelWidth_, pixelHeight_, 4) && everyAlphaFull(pixels_.data(), pixels_.size());
}

ConcreteTexture::ConcreteTexture(DecodedImage&& image, double scale, std::string path)
    : pixelWidth_(image.width), pixelHeight_(image.height), scale_(scale), source_(Source::File),
      decoded_(std::move(image.pixels)), decodedChannels_(image.channels), path_(std::move(path)) {
    opaque_ = decodedChannels_ == 3 ||
              (decodedChannels_ == 4 && everyAlphaFull(decoded_.get(), bytesOf(pixelWidth_, pixelHeight_, 4)));
}

ConcreteTexture::~ConcreteTexture() { dispose(); }

void ConcreteTexture::dispose() {
    if (name_) glDeleteTextures(1, &name_);
    name_ = 0;
    forgetUpload();
}

void ConcreteTexture::upload(const uint8_t* pixels, int channels) {
    // Must come before uploadedChannels_ changes, or the old entry would be subtracted at the new
    // size.
    forgetUpload();
    uploadedChannels_ = channels == 3 ? 3 : 4;
    uploadedTextures().push_back(this);
    gUploadedBytes += bytesOf(pixelWidth_, pixelHeight_, uploadedChannels_);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // ES 2.0 samples a picture whose sides are not powers of two only with clamped edges and no
    // mipmaps, and the default minifying filter wants mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    // RGB rows start at multiples of 4 bytes: at width 5 a row has 15 bytes and the next begins at
    // 16. RGBA rows have no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, channels == 3 ? 4 : 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, pixelWidth_, pixelHeight_, 0, format, GL_UNSIGNED_BYTE, pixels);
}

std::shared_ptr<ConcreteTexture> ConcreteTexture::streamedFile(int pixelWidth, int pixelHeight, double scale,
                                                               std::string path) {
    auto texture = std::make_shared<ConcreteTexture>(pixelWidth, pixelHeight, scale, Source::File,
                                                     std::vector<uint8_t>(), std::move(path));
    texture->streamed_ = true;
    return texture;
}

void ConcreteTexture::uploadRows(int firstRow, int rows, const uint8_t* rgba) {
    if (!rgba || rows <= 0 || firstRow < 0 || firstRow + rows > pixelHeight_) return;
    const size_t bytes = bytesOf(pixelWidth_, rows, 4);
    // The band at row 0 starts the answer afresh and each later band can only turn it false, so
    // row 0 has to come first.
    opaque_ = (firstRow == 0 || opaque_) && everyAlphaFull(rgba, bytes);
    // Storage is made with four channels, which the GL_RGBA copy below needs.
    if (!name_) upload(nullptr);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, pixelWidth_, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    Stage::requestRedrawEverywhere();
}

unsigned ConcreteTexture::glName() {
    if (name_) return name_;
    // Returns before the branch that would read the whole file here, while its bands are still
    // coming.
    if (streamed_ && source_ == Source::File && pixels_.empty() && !decoded_) {
        // Its rows are on their way: blank until they come.
        upload(nullptr);
        return name_;
    }
    if (decoded_) {
        upload(decoded_.get(), decodedChannels_);
        // Lets go of the decoder's buffer, since glTexImage2D has copied it.
        decoded_.reset();
        return name_;
    }
    if (source_ == Source::File && pixels_.empty()) {
        // Restored after a lost context: read the file again.
        int w = 0, h = 0;
        // A file whose size has changed is refused too, because upload() reads pixelWidth_ *
        // pixelHeight_ pixels from the buffer.
        if (!loadImageFile(path_, w, h, pixels_) || w != pixelWidth_ || h != pixelHeight_) {
            log("Texture \"" + path_ + "\" could not be restored, showing it white");
            pixels_.assign(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4, 255);
        }
    }
    if (source_ == Source::RenderTarget) {
        std::vector<uint8_t> blank(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4, 0);
        upload(blank.data());
    } else {
        upload(pixels_.empty() ? nullptr : pixels_.data());
    }
    // A file can be read again, so its pixels need not stay in memory.
    if (source_ == Source::File) {
        pixels_.clear();
        // clear() alone would keep the vector's capacity allocated.
        pixels_.shrink_to_fit();
    }
    return name_;
}

void ConcreteTexture::forgetContext() {
    // The name died with its context; deleting it later could hit a texture of the new one.
    name_ = 0;
    // Restored from the file, read again whole.
    streamed_ = false;
    forgetUpload();
}

void ConcreteTexture::restoreContext() {
    // Files and kept pixels are uploaded at once, even if never drawn before; a render target
    // waits for its next glName().
    if (source_ != Source::RenderTarget) glName();
}

}  // namespace pf
