#pragma once
// Tolerant readers of members of a parsed JSON object, used where records are filled from the
// save file or a server reply: a missing member or one of the wrong kind gives the default, and
// numbers are clamped to what a 32-bit field can hold.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace jsonfields {

inline int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int(v);
}

template <class Json>
int readInt(const Json& obj, const char* key, int fallback = 0) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_number_integer()) {
        if (it->is_number_unsigned()) {
            const uint64_t u = it->template get<uint64_t>();
            return u > uint64_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                    : int(u);
        }
        return clampToInt(it->template get<int64_t>());
    }
    if (it->is_number_float()) {
        const double d = it->template get<double>();
        if (std::isnan(d)) return fallback;
        if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        return int(d);
    }
    return fallback;
}

template <class Json>
bool readBool(const Json& obj, const char* key, bool fallback = false) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_boolean()) return fallback;
    return it->template get<bool>();
}

// The members of obj whose names are not among known: what a newer version wrote, kept so that a
// rewrite gives them back (keepUnknownMembers).
template <class Json>
Json unknownMembers(const Json& obj, std::initializer_list<const char*> known) {
    Json out = Json::object();
    if (!obj.is_object()) return out;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool isKnown = false;
        for (const char* name : known) isKnown = isKnown || it.key() == name;
        if (!isKnown) out[it.key()] = it.value();
    }
    return out;
}

// Adds to out the kept members that it does not already have.
template <class Json>
void keepUnknownMembers(Json& out, const Json& kept) {
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (!out.contains(it.key())) out[it.key()] = it.value();
    }
}

}  // namespace jsonfields
