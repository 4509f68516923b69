#pragma once
// Remembers positions of display objects by identity, so a view can move a part away and back to
// its rest place (the mascot's eyes). Entries are never removed; they live for the whole run.
#include <unordered_map>

namespace pf {
class DisplayObject;
}

class SavedXY {
public:
    static void storeX(const pf::DisplayObject& o);
    static void storeY(const pf::DisplayObject& o);
    // The remembered value; throws std::runtime_error when none was stored for o.
    static double getX(const pf::DisplayObject& o);
    static double getY(const pf::DisplayObject& o);

private:
    static std::unordered_map<const pf::DisplayObject*, double>& xPositions();
    static std::unordered_map<const pf::DisplayObject*, double>& yPositions();
};
