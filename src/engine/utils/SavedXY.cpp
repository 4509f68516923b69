/*
 * Keeps two maps from an object's address to a coordinate, one per axis; a store overwrites the
 * earlier value, and a read without a stored value throws with a description of the object.
 */
#include "engine/utils/SavedXY.h"

#include "engine/utils/ClassName.h"
#include "platform/display/DisplayObject.h"

#include <stdexcept>
#include <string>

namespace {
std::string describe(const pf::DisplayObject& o) {
    std::string text = "[object " + className(typeid(o));
    if (!o.name().empty()) text += " " + o.name();
    return text + "]";
}
}  // namespace

// The map is built on first use, so a store made while other statics are still being set up finds
// it ready.
std::unordered_map<const pf::DisplayObject*, double>& SavedXY::xPositions() {
    static std::unordered_map<const pf::DisplayObject*, double> map;
    return map;
}

std::unordered_map<const pf::DisplayObject*, double>& SavedXY::yPositions() {
    static std::unordered_map<const pf::DisplayObject*, double> map;
    return map;
}

void SavedXY::storeX(const pf::DisplayObject& o) { xPositions()[&o] = o.x(); }
void SavedXY::storeY(const pf::DisplayObject& o) { yPositions()[&o] = o.y(); }

double SavedXY::getX(const pf::DisplayObject& o) {
    // A lookup with operator[] would insert 0 for an unknown object and hide the missing store.
    auto it = xPositions().find(&o);
    if (it == xPositions().end()) throw std::runtime_error("Object's " + describe(o) + " position X has not been stored!");
    return it->second;
}

double SavedXY::getY(const pf::DisplayObject& o) {
    auto it = yPositions().find(&o);
    if (it == yPositions().end()) throw std::runtime_error("Object's " + describe(o) + " position Y has not been stored!");
    return it->second;
}
