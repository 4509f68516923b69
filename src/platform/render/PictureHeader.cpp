#include "platform/render/PictureHeader.h"

#include "platform/render/ImageFile.h"

#include <cstring>

namespace pf {

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t bigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | uint32_t(p[1]); }

// A PNG is its signature, then chunks (length, type, data, check sum) from "IHDR" to "IEND". Every
// chunk must lie whole inside the file, so the decoder never reads past its end.
PictureHeader pngHeader(const uint8_t* data, size_t size) {
    PictureHeader h;
    h.format = PictureHeader::Format::Png;
    if (size < 33 || bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        h.error = "a PNG without its header";
        return h;
    }
    h.width = long(bigEndian32(data + 16));
    h.height = long(bigEndian32(data + 20));
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        if (size - at < 12) break;
        const uint32_t length = bigEndian32(data + at);
        if (length > 0x7fffffffu || size - at - 12 < length) break;
        ended = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += 12 + size_t(length);
    }
    if (!ended) h.error = "a truncated PNG (its data ends before its last chunk)";
    return h;
}

// A JPEG is markers from start-of-image to end-of-image; the frame header (a start-of-frame
// marker) comes before the first scan and holds the size.
PictureHeader jpegHeader(const uint8_t* data, size_t size) {
    PictureHeader h;
    h.format = PictureHeader::Format::Jpeg;
    size_t at = 2;
    bool sized = false;
    while (!sized && at + 4 <= size) {
        if (data[at] != 0xFF) break;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a segment
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // the end, or a scan before any frame header
        const size_t length = bigEndian16(data + at + 2);
        if (length < 2 || at + 2 + length > size) break;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) break;
            h.height = long(bigEndian16(data + at + 5));
            h.width = long(bigEndian16(data + at + 7));
            sized = true;
        }
        at += 2 + length;
    }
    if (!sized) {
        h.error = "a JPEG without a readable frame header";
        return h;
    }
    // The entropy-coded data escapes every 0xFF, so end-of-image can only be the real last marker.
    if (size < 4 || data[size - 2] != 0xFF || data[size - 1] != 0xD9)
        h.error = "a truncated JPEG (its data ends before its end marker)";
    return h;
}

}  // namespace

PictureHeader PictureHeader::read(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PictureHeader h;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) h = pngHeader(data, size);
    else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) h = jpegHeader(data, size);
    else h.error = "not a PNG or JPEG picture";
    if (h.error.empty() && (h.width <= 0 || h.height <= 0 || h.width > kMaxTextureSide || h.height > kMaxTextureSide))
        h.error = sizeRefusal(h.width, h.height);
    return h;
}


std::string PictureHeader::sizeRefusal(long w, long h) {
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, beyond what a texture holds";
}

}  // namespace pf
