#include "game/model/SaveFile.h"

#include "platform/support/Json.h"

#include <zlib.h>

namespace {

// The largest save a real player can have: ten saved puzzles of 96 pieces, each piece record
// ({"x":-1234,"y":-1234,"rotation":3,"connected":false,"inTray":false}) under 80 bytes, and a few
// hundred settings (one star count per puzzle and group, flags, counters) of under 64 bytes each:
// about 80 KB of text. Anything that inflates beyond ten times that is not a save file of ours, and
// the cap keeps a hostile file from growing a thousandfold in memory.
constexpr size_t kLargestRealSave = 10 * 96 * 80 + 512 * 64;
constexpr size_t kMaxInflated = 10 * kLargestRealSave;

bool inflateAll(const std::string& in, std::string& out) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof buffer - zs.avail_out);
        if (out.size() > kMaxInflated) {
            rc = Z_MEM_ERROR;
            break;
        }
        // No progress with input left means the stream is cut short.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&zs);
    return rc == Z_STREAM_END;
}

}  // namespace

namespace SaveFile {

std::string encode(const nlohmann::ordered_json& doc) {
    const std::string text = doc.dump();
    const uint32_t n = uint32_t(text.size());
    std::string raw;
    raw.reserve(text.size() + 4);
    raw.push_back(char((n >> 24) & 0xff));
    raw.push_back(char((n >> 16) & 0xff));
    raw.push_back(char((n >> 8) & 0xff));
    raw.push_back(char(n & 0xff));
    raw += text;

    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<nlohmann::ordered_json> decode(const std::string& bytes, std::string& why) {
    std::string raw;
    if (!inflateAll(bytes, raw)) {
        why = "the zlib stream is damaged";
        return std::nullopt;
    }
    if (raw.size() < 4) {
        why = "the length is missing";
        return std::nullopt;
    }
    const auto b = [&](size_t i) { return uint32_t(uint8_t(raw[i])); };
    const int32_t n = int32_t((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
    if (n < 0 || size_t(n) != raw.size() - 4) {
        why = "the length " + std::to_string(n) + " does not match " + std::to_string(raw.size() - 4) +
              " bytes of text";
        return std::nullopt;
    }
    // Bounded in depth: a setting nested thousands of levels deep is refused here, before anything
    // walks it.
    std::optional<nlohmann::ordered_json> doc =
        pf::Json::parseOrdered(std::string_view(raw).substr(4), "save file", kMaxInflated);
    if (!doc) {
        why = "the text is not JSON that can be read";
        return std::nullopt;
    }
    if (!doc->is_object()) {
        why = "the JSON is not an object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace SaveFile
