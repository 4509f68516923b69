/*
 * Shortens and upper-cases friend names by stepping through UTF-8 text one whole character at a
 * time, so the limit counts characters and not bytes.
 */
#include "engine/model/UserData.h"

#include <cctype>

std::string UserData::shortUpper(const std::string& value, std::size_t count) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < value.size() && chars < count) {
        const unsigned char lead = static_cast<unsigned char>(value[i]);
        std::size_t len = 1;
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        // Keeps a text that breaks off inside a character within bounds: a lead byte 0xE2 followed
        // by a single byte gets length 2 instead of 3.
        if (i + len > value.size()) len = value.size() - i;
        if (len == 1) out.push_back(static_cast<char>(std::toupper(lead)));
        else out.append(value, i, len);
        i += len;
        ++chars;
    }
    return out;
}

const std::string& UserData::set_name(const std::string& value) {
    _name = shortUpper(value);
    return _name;
}

const std::string& UserData::set_lastname(const std::string& value) {
    _lastname = shortUpper(value);
    return _lastname;
}
