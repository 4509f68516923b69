// Every PNG of the baked package decodes in bands (libpng) to the same pixels as decoded whole (the
// image library), so a page streamed to the driver looks as it always did.
#include "AssetFiles.h"

#include "platform/render/ImageFile.h"
#include "platform/render/PngBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

TEST(PageBands, EveryPackagePngDecodesInBandsAsItDoesWhole) {
    int pages = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets_test::gameDir())) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        const pf::DecodedImage whole = pf::decodeImageFile(path);
        ASSERT_TRUE(whole.ok()) << path;
        std::vector<uint8_t> banded;
        const std::string error = pf::PngBands::decodeFile(
            path, pf::ImageDecoder::kBandRows, [](int, int) { return true; },
            [&banded](int, int, std::vector<uint8_t>&& rgba) {
                banded.insert(banded.end(), rgba.begin(), rgba.end());
                return true;
            });
        EXPECT_EQ(error, "") << path;
        ASSERT_EQ(banded.size(), whole.bytes()) << path;
        EXPECT_TRUE(std::equal(banded.begin(), banded.end(), whole.pixels.get())) << path;
        ++pages;
    }
    EXPECT_GE(pages, 5);
}
