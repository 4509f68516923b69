#pragma once
// An image on the GPU, or a region of one, sized in points. The root (a ConcreteTexture) holds the
// GL texture; sub-textures (atlas regions) and render textures map their own 0..1 coordinates into
// the root's. Colours are premultiplied on upload. Textures are shared by every image that shows
// them; the asset manager and the views own them through shared pointers.
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class ConcreteTexture;
struct DecodedImage;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;

    // Size in points (the frame's size when the texture has a frame).
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Size of the region in pixels of the root texture.
    virtual double nativeWidth() const = 0;
    virtual double nativeHeight() const = 0;
    // Texture pixels per point.
    virtual double scale() const = 0;
    // The texture that holds the GL name; itself for a concrete texture.
    virtual ConcreteTexture* root() = 0;
    const ConcreteTexture* root() const { return const_cast<Texture*>(this)->root(); }
    // Maps this texture's own coordinates (0..1) to the root's.
    virtual const Matrix& uvTransform() const = 0;
    // The frame of a trimmed atlas region: where the region sits inside the untrimmed image (points).
    virtual const std::optional<Rectangle>& frame() const = 0;

    // True when every pixel of the texture is known to have alpha 1 (a JPEG picture, an RGB upload,
    // pixels checked when they were given): drawn at full alpha it covers what is under it, so the
    // renderer draws it without blending. False when unknown.
    virtual bool opaque() const { return false; }

    // Frees the GPU memory of a texture this object owns (a region owns none). Its owner calls it
    // when the texture is dropped for good; drawing it again would upload it again from its
    // source (a render texture comes back blank).
    virtual void dispose() {}

    // The root coordinates of a point of this texture given in its own 0..1 coordinates.
    Point rootUV(double u, double v) const { return uvTransform().transformPoint(u, v); }

    // Loads a PNG or JPEG file. A missing or unreadable file is logged with its name and gives the
    // shared placeholder, never null.
    static std::shared_ptr<Texture> fromFile(const std::string& path, double scale = 1.0);
    // From an image file already in memory (embedded data); name is for the log.
    static std::shared_ptr<Texture> fromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                               double scale = 1.0);
    // From a picture already decoded (see ImageFile.h): a file's keeps its path to be read again
    // after a lost context; other pictures keep their pixels. A failed decode is logged by name and
    // gives the placeholder.
    static std::shared_ptr<Texture> fromDecodedFile(DecodedImage&& image, const std::string& path, double scale = 1.0);
    static std::shared_ptr<Texture> fromDecoded(DecodedImage&& image, const std::string& name, double scale = 1.0);
    // From straight (not premultiplied) RGBA pixels, rows from the top; the pixels are kept to
    // restore the texture after a lost context.
    static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba, double scale = 1.0);
    // A texture of one colour, sized in points.
    static std::shared_ptr<Texture> fromColor(double width, double height, uint32_t color, double alpha = 1.0,
                                              double scale = 1.0);
    // A region of another texture, in that texture's points; frame and rotation as atlases give them.
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                                std::optional<Rectangle> frame = std::nullopt, bool rotated = false);
    // The shared white 20 by 20 texture that stands in for anything that could not be loaded.
    static const std::shared_ptr<Texture>& placeholder();
};

}  // namespace pf
