/*
 * Converts between bytes and Base64 text by regrouping bits: three bytes are 24 bits, or four
 * characters of 6 bits. Encoding works in whole groups and then handles a rest of one or two
 * bytes. Decoding strips the padding, checks the length and streams the bits through an
 * accumulator.
 */
#include "platform/support/Base64.h"

#include "platform/support/Log.h"

namespace pf {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::encode(std::string_view bytes, bool padding) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The uint8_t casts stop bytes from 0x80 up from sign-extending over their neighbours.
        // "Man" gives 0x4D616E, written as "TWFu".
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                           uint32_t(uint8_t(bytes[i + 2]));
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte fills two characters ("M" gives "TQ=="), two bytes fill three ("Ma" gives "TWE=");
    // the missing low bits are zero.
    if (rest == 1) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        if (padding) out += "==";
    } else if (rest == 2) {
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        if (padding) out += '=';
    }
    return out;
}

std::optional<std::string> Base64::decode(std::string_view text) {
    size_t end = text.size();
    size_t pads = 0;
    // At most two are stripped; a further "=" fails the alphabet check below.
    while (end > 0 && text[end - 1] == '=' && pads < 2) {
        --end;
        ++pads;
    }
    // Padding, when present, must complete the last group of four.
    if ((pads > 0 && text.size() % 4 != 0) || end % 4 == 1) {
        log("Base64: text of " + std::to_string(text.size()) + " characters has a broken length");
        return std::nullopt;
    }
    std::string out;
    out.reserve(end / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < end; ++i) {
        const int v = valueOf(text[i]);
        if (v < 0) {
            log("Base64: character outside the alphabet at " + std::to_string(i));
            return std::nullopt;
        }
        // Old bits shift out of the top harmlessly, as at most the low 12 are still needed. For
        // "TQ", 19 and 16 give 1232, and dropping 4 bits leaves 77, "M".
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    // Leftover bits are dropped unchecked, so "TR" also decodes to "M". Empty text gives an empty
    // string, not nullopt.
    return out;
}

}  // namespace pf
