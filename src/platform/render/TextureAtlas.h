#pragma once
// Named regions of one texture, read from an XML description:
//   <TextureAtlas imagePath="sheet.png">
//     <SubTexture name="star" x="0" y="0" width="30" height="30"
//                 [frameX="-2" frameY="-2" frameWidth="34" frameHeight="34"] [rotated="true"]/>
//   </TextureAtlas>
// Numbers are texture pixels; they are divided by the texture's scale (1.5 in this game) to give
// points. The atlas holds its texture; the asset manager holds the atlas.
#include "platform/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pf {

class TextureAtlas {
public:
    // A description that cannot be read is logged and gives an atlas with no regions.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml, const std::string& name = "atlas");

    // Loads the image and the description; the image path comes from the caller, the description's
    // imagePath is only informative. Missing files are logged; the atlas is then empty (and its
    // texture the placeholder when the image is missing).
    static std::shared_ptr<TextureAtlas> fromFiles(const std::string& imagePath, const std::string& xmlPath,
                                                   double scale = 1.0);

    // The region of that name, or null when the atlas has none.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // Regions whose names start with prefix, sorted by name (animation frames "coin_01", "coin_02"...).
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getNames(const std::string& prefix = "") const;

    // Adds or replaces a region (in the texture's points).
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt,
                   bool rotated = false);
    void removeRegion(const std::string& name);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& imagePath() const { return imagePath_; }
    size_t size() const { return regions_.size(); }

    // Bounds on what a description may hold.
    static constexpr size_t kMaxXmlBytes = 8 * 1024 * 1024;
    static constexpr size_t kMaxRegions = 65536;

private:
    void parse(const std::string& xml, const std::string& name);

    std::shared_ptr<Texture> texture_;
    std::string imagePath_;
    std::map<std::string, std::shared_ptr<Texture>> regions_;
};

}  // namespace pf
