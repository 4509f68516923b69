#include "platform/render/FillLog.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeinfo>

namespace pf {

namespace {

std::string className(const DisplayObject& object) {
    const char* raw = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : raw;
    std::free(plain);
    if (name.rfind("pf::", 0) == 0) name = name.substr(4);
    return name;
}

}  // namespace

double FillLog::pixels() const {
    double sum = 0;
    for (const FillEntry& e : entries) sum += e.pixels;
    return sum;
}

std::string FillLog::describe(const DisplayObject& object) {
    // Nearest first: the object, then up to three ancestors, each by its name or else its class.
    std::vector<std::string> parts;
    for (const DisplayObject* o = &object; o && parts.size() < 4; o = o->parent())
        parts.push_back(o->name().empty() ? className(*o) : o->name());
    std::string label;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!label.empty()) label.append("/");
        label.append(*it);
    }
    return label;
}

std::string FillLog::table(int rows) const {
    struct Sum {
        double pixels = 0;
        int meshes = 0;
        int blended = 0;
        int firstDraw = 0;
    };
    std::map<std::string, Sum> sums;
    for (const FillEntry& e : entries) {
        auto [it, added] = sums.try_emplace(e.what);
        if (added) it->second.firstDraw = e.draw;
        it->second.pixels += e.pixels;
        it->second.meshes += 1;
        it->second.blended += e.blended ? 1 : 0;
    }
    std::vector<std::pair<std::string, Sum>> sorted(sums.begin(), sums.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.pixels > b.second.pixels; });
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%8s %6s %6s %5s  %s\n", "layers", "meshes", "blend", "draw", "what");
    out += line;
    const double full = targetPixels > 0 ? targetPixels : 1;
    for (size_t i = 0; i < sorted.size() && static_cast<int>(i) < rows; ++i) {
        const Sum& s = sorted[i].second;
        std::snprintf(line, sizeof line, "%8.3f %6d %6d %5d  %s\n", s.pixels / full, s.meshes, s.blended, s.firstDraw,
                      sorted[i].first.c_str());
        out += line;
    }
    std::snprintf(line, sizeof line, "%8.3f %6zu total over %zu kinds\n", layers(), entries.size(), sorted.size());
    out += line;
    return out;
}

}  // namespace pf
