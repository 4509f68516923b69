#include "platform/render/GpuResource.h"

#include <algorithm>
#include <vector>

namespace pf {

namespace {
// Never destroyed: textures held by other statics unregister themselves during exit, after
// function-local statics of this file would already be gone.
std::vector<GpuResource*>& registry() {
    static auto* all = new std::vector<GpuResource*>;
    return *all;
}
int gContextGeneration = 0;
}  // namespace

GpuResource::GpuResource() { registry().push_back(this); }

GpuResource::~GpuResource() {
    auto& all = registry();
    auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

void GpuResource::forgetAll() {
    ++gContextGeneration;
    auto copy = registry();
    for (auto* r : copy) r->forgetContext();
}

void GpuResource::restoreAll() {
    // Restoring may create resources (a placeholder texture); they are born in the new context.
    auto copy = registry();
    for (auto* r : copy)
        if (std::find(registry().begin(), registry().end(), r) != registry().end()) r->restoreContext();
}

int GpuResource::contextGeneration() { return gContextGeneration; }

int GpuResource::liveCount() { return static_cast<int>(registry().size()); }

}  // namespace pf
