#pragma once
// Percent-encoding of query values: every byte except the unreserved characters A-Z a-z 0-9 "-" "_"
// "." "~" becomes "%" and two upper-case hex digits, so a value can carry "&", "=", "+" and non-ASCII
// text through a query unharmed.
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class UrlCoding {
public:
    static std::string encode(std::string_view value);
    // Decodes "%XX" escapes and "+" as a space; nullopt for a broken escape.
    static std::optional<std::string> decode(std::string_view value);
};

}  // namespace pf
