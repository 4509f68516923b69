/*
 * Steps an index through its own copy of a JSON value, so later changes to the caller's data are
 * not seen. Values that are neither object nor array count as empty.
 */
#include "engine/utils/DynamicIterator.h"

DynamicIterator::DynamicIterator(const nlohmann::ordered_json& object) : o(object) {
    if (o.is_object()) {
        for (auto it = o.begin(); it != o.end(); ++it) fields.push_back(it.key());
        len = fields.size();
    } else if (o.is_array()) {
        len = o.size();
    }
}

nlohmann::ordered_json DynamicIterator::next() {
    if (!hasNext()) return nullptr;
    const size_t at = i++;
    return o.is_object() ? o[fields[at]] : o[at];
}
