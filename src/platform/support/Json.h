#pragma once
// JSON reading and writing for the runtime and the model. Parsing is bounded (text size and nesting
// depth) and never throws: a text that cannot be read yields a log line naming what was being read
// and nullopt. Typed look-ups give a fallback for a missing member or one of another type.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

using json = nlohmann::json;
// Keeps members in insertion order, for texts whose field order a reader or a test sees.
using ordered_json = nlohmann::ordered_json;

class Json {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    static constexpr int kMaxDepth = 128;

    // Parses text; `what` names the source in the log line ("save file", "reply of claim_daily").
    static std::optional<json> parse(std::string_view text, const std::string& what,
                                     size_t maxBytes = kMaxBytes);
    static std::optional<ordered_json> parseOrdered(std::string_view text, const std::string& what,
                                                    size_t maxBytes = kMaxBytes);

    // The member `key` of an object as T, or fallback when obj is no object, the member is missing,
    // null or of another kind. Numbers convert between integer and real.
    template <class T, class J>
    static T get(const J& obj, const std::string& key, T fallback) {
        if (!obj.is_object()) return fallback;
        const auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        return as<T>(*it, std::move(fallback));
    }

    template <class T, class J>
    static T as(const J& v, T fallback) {
        if constexpr (std::is_same_v<T, bool>) {
            return v.is_boolean() ? v.template get<bool>() : fallback;
        } else if constexpr (std::is_integral_v<T>) {
            if (v.is_number_float()) {
                // A real outside the integer's range (1e300) gives the fallback, not a wild value.
                const double d = v.template get<double>();
                // max() + 1 is a power of two, exact as a real; max() itself may round up to it.
                if (!(d >= double(std::numeric_limits<T>::min()) && d < double(std::numeric_limits<T>::max()) + 1.0))
                    return fallback;
                return T(d);
            }
            // So does a whole number the integer cannot hold (5000000000 as an int).
            if (v.is_number_unsigned()) {
                const auto u = v.template get<uint64_t>();
                return u <= uint64_t(std::numeric_limits<T>::max()) ? T(u) : fallback;
            }
            if (v.is_number_integer()) {
                const auto i = v.template get<int64_t>();
                if constexpr (std::is_unsigned_v<T>) {
                    return i >= 0 && uint64_t(i) <= uint64_t(std::numeric_limits<T>::max()) ? T(i) : fallback;
                } else {
                    return i >= int64_t(std::numeric_limits<T>::min()) && i <= int64_t(std::numeric_limits<T>::max())
                               ? T(i)
                               : fallback;
                }
            }
            return fallback;
        } else if constexpr (std::is_floating_point_v<T>) {
            return v.is_number() ? v.template get<T>() : fallback;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v.is_string() ? v.template get<std::string>() : fallback;
        } else {
            try {
                return v.template get<T>();
            } catch (const std::exception&) {
                return fallback;
            }
        }
    }

    // Writes compact JSON; invalid UTF-8 in strings is replaced instead of throwing.
    template <class J>
    static std::string dump(const J& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
};

}  // namespace pf
