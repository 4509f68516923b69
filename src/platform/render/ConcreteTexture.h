#pragma once
// A texture that owns a GL texture name: the root of every sub-texture. It remembers where its
// pixels came from (a file, kept pixels, or nothing for a render target) so that it can restore
// itself after the graphics context was lost. The GL texture is made at first use, so textures
// can be created before any context exists (unit tests, loading).
#include "platform/render/GpuResource.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"

namespace pf {

class ConcreteTexture : public Texture, public GpuResource {
public:
    enum class Source { File, Pixels, RenderTarget };

    // pixels: premultiplied RGBA rows from the top, or empty for a render target (starts blank).
    ConcreteTexture(int pixelWidth, int pixelHeight, double scale, Source source, std::vector<uint8_t> pixels,
                    std::string path = "");
    // A picture file just decoded: its pixels stay in the decoder's buffer until the first upload.
    ConcreteTexture(DecodedImage&& image, double scale, std::string path);
    ~ConcreteTexture() override;

    double width() const override { return pixelWidth_ / scale_; }
    double height() const override { return pixelHeight_ / scale_; }
    double nativeWidth() const override { return pixelWidth_; }
    double nativeHeight() const override { return pixelHeight_; }
    double scale() const override { return scale_; }
    ConcreteTexture* root() override { return this; }
    const Matrix& uvTransform() const override { return identity_; }
    const std::optional<Rectangle>& frame() const override { return noFrame_; }
    // RGB pictures, and RGBA pixels whose every alpha is 255 (checked once when they are given).
    bool opaque() const override { return opaque_; }

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    Source source() const { return source_; }
    const std::string& path() const { return path_; }

    // A file streamed in bands (ImageDecoder::streamPngFile): the GL texture is made blank with the
    // first band, and each band of premultiplied RGBA rows is copied into its place. Until every row
    // has come the rest is blank. After a lost context the file is read again whole.
    void uploadRows(int firstRow, int rows, const uint8_t* rgba);
    // A texture of a file whose rows will come by uploadRows.
    static std::shared_ptr<ConcreteTexture> streamedFile(int pixelWidth, int pixelHeight, double scale, std::string path);

    // Renderer only: the GL texture, created (and filled) if needed.
    unsigned glName();
    bool hasGlName() const { return name_ != 0; }

    void forgetContext() override;
    void restoreContext() override;

    // Frees the GL texture now; the texture is blank if used again.
    void dispose() override;

    // The textures that hold GPU memory now, and the bytes they hold (the statistics display,
    // and benchmarks that rebuild the same set elsewhere).
    struct Uploaded {
        int width, height, channels;
        bool renderTarget;
    };
    static std::vector<Uploaded> uploaded();
    static size_t uploadedBytes();

private:
    // RGBA rows, or (channels 3) opaque RGB rows padded to 4 bytes.
    void upload(const uint8_t* pixels, int channels = 4);
    void forgetUpload();

    int pixelWidth_;
    int pixelHeight_;
    double scale_;
    Source source_;
    std::vector<uint8_t> pixels_;  // kept for Source::Pixels, and for a file until its first upload
    std::shared_ptr<const uint8_t> decoded_;  // a decoded file's pixels until its first upload
    int decodedChannels_ = 4;
    int uploadedChannels_ = 4;
    std::string path_;
    bool opaque_ = false;
    bool streamed_ = false;  // its rows come by uploadRows; a blank texture until they do
    unsigned name_ = 0;
    Matrix identity_;
    std::optional<Rectangle> noFrame_;
};

}  // namespace pf
