#pragma once
// A PNG picture decoded a band of rows at a time with libpng, so that a big texture page never sits
// whole in memory beside its copy in the graphics driver: each band is premultiplied RGBA rows from
// the top, handed over and then dropped. Every colour type becomes RGBA (palettes and grey expanded,
// 16-bit channels cut to 8, a missing alpha set to 255), exactly as the image library decodes it.
// Interlaced pictures (whose rows come in several passes) and anything libpng rejects are refused
// with the reason; the caller then decodes the picture whole with the image library. Sizes beyond
// kMaxTextureSide are refused before any row is decoded. Safe on any thread; it logs nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pf {

struct PngBands {
    // Reads up to `size` bytes of the file into `into`; returns how many (0 at the end).
    using Read = std::function<size_t(uint8_t* into, size_t size)>;
    // Told the picture's size before the first band; returning false stops the decode.
    using Header = std::function<bool(int width, int height)>;
    // A band: its first row and its rows, width * 4 bytes each; returning false stops the decode.
    using Band = std::function<bool(int firstRow, int rows, std::vector<uint8_t>&& rgba)>;

    // The reason it stopped ("" when every row was handed over).
    static std::string decode(const Read& read, int bandRows, const Header& header, const Band& band);
    static std::string decodeFile(const std::string& path, int bandRows, const Header& header, const Band& band);
    static std::string decodeMemory(const uint8_t* data, size_t size, int bandRows, const Header& header,
                                    const Band& band);
};

}  // namespace pf
