#pragma once
// What the header of a picture says before anything decodes it: its format and its size. The game
// ships PNG and JPEG only; any other format the image library knows is refused unread, and so is a
// side beyond kMaxTextureSide or a file cut short, which the decoders would otherwise fill with grey
// or read past its end for ever. Reads only the bytes it is given; safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pf {

struct PictureHeader {
    enum class Format { Png, Jpeg };

    Format format = Format::Png;
    long width = 0, height = 0;
    std::string error;  // why the picture is refused; empty when it may be decoded

    // A PNG must hold its header chunk first and every chunk whole up to "IEND"; a JPEG a frame
    // header before its first scan and the end marker as its last two bytes.
    static PictureHeader read(const uint8_t* data, size_t size);
    // The refusal of a picture of w by h pixels, beyond what a texture holds.
    static std::string sizeRefusal(long w, long h);
};

}  // namespace pf
