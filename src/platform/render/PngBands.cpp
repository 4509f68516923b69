/*
 * Pulls a PNG through a read function and hands it on as bands of premultiplied RGBA rows. The
 * file and memory entry points only wrap their source in such a function, and decode does the work
 * for both. libpng asks for bytes through readData and fails through onError, which jumps back to
 * the setjmp in decode; one Reader on decode's stack ties both callbacks to the source and the
 * error text.
 */
#include "platform/render/PngBands.h"

#include "platform/render/ImageFile.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace pf {

namespace {

// Chunk names, each followed by a zero, as libpng takes a list of them.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";
// Must equal the number of names above: libpng steps through the list by this count, five bytes a
// name.
constexpr int kSkippedChunkCount = 6;

struct Reader {
    const PngBands::Read* read = nullptr;
    std::string error;
};

void readData(png_structp png, png_bytep into, png_size_t size) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    size_t got = 0;
    // A read may give fewer bytes than asked, so it is repeated until the request is full; only 0
    // counts as the end.
    while (got < size) {
        const size_t n = (*reader->read)(into + got, size - got);
        if (n == 0) break;
        got += n;
    }
    if (got < size) png_error(png, "the file ends before the picture does");
}

// libpng requires that an error handler does not return, hence the jump. The text goes into the
// Reader first, because decode has nothing else to tell it what failed.
void onError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
    if (reader && reader->error.empty()) reader->error = message ? message : "unreadable picture";
    png_longjmp(png, 1);
}

// Without a handler libpng would print its warnings to stderr.
void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::string PngBands::decode(const Read& read, int bandRows, const Header& header, const Band& band) {
    Reader reader;
    reader.read = &read;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, onError, onWarning);
    if (!png) return "libpng could not start";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "libpng could not start";
    }
    // Everything that must be freed after a jump back here lives outside the jump's frame.
    auto rows = std::make_unique<std::vector<uint8_t>>();
    std::string stopped;
    // Gives 0 on the way in and 1 when onError jumps back from a libpng call further down.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return reader.error.empty() ? std::string("unreadable picture") : "libpng: " + reader.error;
    }
    png_set_read_fn(png, &reader, readData);
    // Hostile sizes stop at the header, before anything is allocated for them.
    png_set_user_limits(png, kMaxTextureSide, kMaxTextureSide);
    // So do the side chunks that libpng would read whole into memory at the length they claim (texts,
    // colour profiles, palettes of suggestions, camera data): a page needs none of them, and they are
    // skipped as they stream past instead.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
    png_read_info(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        stopped = "an interlaced picture, whose rows come in several passes";
    } else if (width <= 0 || height <= 0) {
        stopped = "a picture without pixels";
    } else {
        // Each step depends on the source's own type and depth, read before any conversion. A
        // 16-bit grey picture without transparency is cut to 8 bits, spread to three channels and
        // given a 255 filler byte; a palette with a tRNS chunk gets its alpha from that chunk, so
        // it takes no filler.
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (bitDepth == 16) png_set_strip_16(png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        // The row buffers below are sized at width * 4, so a row of another length must not reach
        // png_read_row.
        if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
            stopped = "rows that do not become RGBA";
        } else if (header && !header(width, height)) {
            stopped = "stopped at the header";
        }
    }
    if (!stopped.empty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return stopped;
    }
    // At least one row a band, or the loop would not advance. Ten rows in bands of 4 arrive as 4,
    // 4 and 2.
    const int perBand = std::max(1, bandRows);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int first = 0; first < height; first += perBand) {
        const int n = std::min(perBand, height - first);
        // The band function may have taken the buffer by move, so it is sized afresh each time.
        rows->assign(rowBytes * static_cast<size_t>(n), 0);
        for (int r = 0; r < n; ++r) png_read_row(png, rows->data() + rowBytes * static_cast<size_t>(r), nullptr);
        premultiplyAlpha(rows->data(), rows->size());
        if (band && !band(first, n, std::move(*rows))) {
            stopped = "stopped at a band";
            break;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return stopped;
}

std::string PngBands::decodeFile(const std::string& path, int bandRows, const Header& header, const Band& band) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return "cannot open " + path;
    // fread gives 0 on a read error as well as at the end, so both are reported as a file that
    // ends too early.
    return decode([&file](uint8_t* into, size_t size) { return std::fread(into, 1, size, file.get()); }, bandRows,
                  header, band);
}

std::string PngBands::decodeMemory(const uint8_t* data, size_t size, int bandRows, const Header& header,
                                   const Band& band) {
    size_t at = 0;
    return decode(
        [&](uint8_t* into, size_t wanted) {
            // Once all bytes are handed out n is 0, which readData takes for the end.
            const size_t n = std::min(wanted, size - at);
            if (n > 0) std::memcpy(into, data + at, n);
            at += n;
            return n;
        },
        bandRows, header, band);
}

}  // namespace pf
