/*
 * Turns text into query form and back byte by byte, with no knowledge of UTF-8; encode writes a
 * space as "%20" and a plus as "%2B", so decode, which reads "+" as a space, still gives back the
 * encoded value.
 */
#include "platform/support/UrlCoding.h"

namespace pf {

namespace {
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

std::string UrlCoding::encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char ch : value) {
        // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up: 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> UrlCoding::decode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A missing digit counts as a bad one, so "%4" at the end of the value fails just like
            // "%4G".
            const int hi = i + 1 < value.size() ? hexValue(value[i + 1]) : -1;
            const int lo = i + 2 < value.size() ? hexValue(value[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            out += char(hi << 4 | lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pf
