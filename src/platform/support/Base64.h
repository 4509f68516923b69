#pragma once
// Base64 in the standard alphabet (A-Z a-z 0-9 + /). The analytics client sends its events without
// the "=" padding; everything else uses the padded form. Decoding accepts both.
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class Base64 {
public:
    // Encodes bytes; with padding the result's length is a multiple of four.
    static std::string encode(std::string_view bytes, bool padding = true);
    // Decodes text with or without padding; nullopt (and a log line) for a character outside the
    // alphabet, a misplaced "=" or a length no encoder produces.
    static std::optional<std::string> decode(std::string_view text);
};

}  // namespace pf
