#pragma once
// Walks the values of a plain data object (a JSON object, field by field in its stored order) or the
// elements of a list. Callers ask hasNext before every next.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class DynamicIterator {
public:
    explicit DynamicIterator(const nlohmann::ordered_json& o);

    bool hasNext() const { return len != 0 && i < len; }
    // The value of the next field (or element); null past the end.
    nlohmann::ordered_json next();

    nlohmann::ordered_json o;
    std::vector<std::string> fields;
    size_t len = 0;
    size_t i = 0;
};
