#pragma once
// The easing curves of the animation clock, looked up by name. A curve maps the elapsed fraction of a
// tween (0 to 1) to the fraction of the way its values have moved; every curve starts at 0 and ends
// at 1. The registry is filled with the standard curves and the game's own variants on first use.
#include <functional>
#include <string>
#include <vector>

namespace pf {

class Transitions {
public:
    using Curve = std::function<double(double)>;

    // The curve registered under name. An unknown name is a programming error: throws
    // std::invalid_argument naming it.
    static const Curve& get(const std::string& name);

    // Whether a curve of that name exists.
    static bool has(const std::string& name);

    // Registers (or replaces) a curve under name.
    static void add(const std::string& name, Curve curve);

    // Every registered name, sorted.
    static std::vector<std::string> names();
};

}  // namespace pf
