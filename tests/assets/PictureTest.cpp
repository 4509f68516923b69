// The puzzle pictures: 194 opaque 720 by 1080 pictures, no two alike.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

using namespace assets_test;

namespace {

constexpr int kPictures = 194;

// A difference hash: a 9 by 8 grey thumbnail, one bit per horizontal neighbour pair.
uint64_t dHash(const Image& img) {
    double grey[8][9] = {};
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 9; ++gx) {
            int x0 = gx * img.w / 9, x1 = (gx + 1) * img.w / 9, y0 = gy * img.h / 8, y1 = (gy + 1) * img.h / 8;
            double sum = 0;
            for (int y = y0; y < y1; y += 3)
                for (int x = x0; x < x1; x += 3) {
                    const uint8_t* p = img.at(x, y);
                    sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                }
            grey[gy][gx] = sum;
        }
    uint64_t h = 0;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) h = (h << 1) | (grey[gy][gx] < grey[gy][gx + 1] ? 1u : 0u);
    return h;
}

// Mean colour of the picture, for a second look at pairs whose hashes are close.
std::array<double, 3> meanColour(const Image& img) {
    std::array<double, 3> m{};
    size_t n = 0;
    for (int y = 0; y < img.h; y += 4)
        for (int x = 0; x < img.w; x += 4, ++n)
            for (int c = 0; c < 3; ++c) m[size_t(c)] += img.at(x, y)[c];
    for (auto& v : m) v /= double(n);
    return m;
}

}  // namespace

TEST(Pictures, EveryPictureIsAnOpaquePortraitOfTheBoardSize) {
    std::vector<uint64_t> hashes(kPictures + 1);
    std::vector<std::array<double, 3>> means(kPictures + 1);
    for (int i = 1; i <= kPictures; ++i) {
        Image img = loadImage(gameDir() + "/textures/puzzles/basic/" + std::to_string(i) + ".jpg");
        ASSERT_EQ(img.w, 720) << "picture " << i;
        ASSERT_EQ(img.h, 1080) << "picture " << i;
        hashes[size_t(i)] = dHash(img);
        means[size_t(i)] = meanColour(img);
    }
    // No two pictures look alike: their hashes differ in many bits, or their colours differ clearly.
    for (int a = 1; a <= kPictures; ++a)
        for (int b = a + 1; b <= kPictures; ++b) {
            int bits = std::popcount(hashes[size_t(a)] ^ hashes[size_t(b)]);
            double colour = 0;
            for (int c = 0; c < 3; ++c) colour += std::abs(means[size_t(a)][size_t(c)] - means[size_t(b)][size_t(c)]);
            EXPECT_FALSE(bits < 10 && colour < 30) << "pictures " << a << " and " << b << " look alike (" << bits
                                                   << " hash bits, colour distance " << colour << ")";
        }
}

TEST(Pictures, DetailReachesEveryCellOfTheFinestGrid) {
    // 8 by 12 pieces: cells of 90 pixels. A flat cell would be a piece nobody can place.
    for (int i = 1; i <= kPictures; i += 7) {
        Image img = loadImage(gameDir() + "/textures/puzzles/basic/" + std::to_string(i) + ".jpg");
        ASSERT_EQ(img.w, 720);
        for (int cy = 0; cy < 12; ++cy)
            for (int cx = 0; cx < 8; ++cx) {
                double sum = 0, sq = 0;
                int n = 0;
                for (int y = cy * 90; y < cy * 90 + 90; y += 2)
                    for (int x = cx * 90; x < cx * 90 + 90; x += 2, ++n) {
                        const uint8_t* p = img.at(x, y);
                        double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                        sum += l;
                        sq += l * l;
                    }
                double sd = std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)));
                EXPECT_GT(sd, 2.0) << "picture " << i << " cell " << cx << "," << cy << " is flat";
            }
    }
}
