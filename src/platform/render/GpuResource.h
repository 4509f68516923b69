#pragma once
// Base of every object that holds a GL name (textures, render targets, shader programs). All live
// resources are registered, so that when the graphics context is lost the renderer can make each
// forget its dead names and, once a new context exists, restore itself (from its file, its kept
// pixels, or blank for render targets).

namespace pf {

class GpuResource {
public:
    GpuResource();
    virtual ~GpuResource();
    GpuResource(const GpuResource&) = delete;
    GpuResource& operator=(const GpuResource&) = delete;

    // The context is gone: drop GL names without deleting them.
    virtual void forgetContext() = 0;
    // A new context is current: rebuild what is needed now (lazy resources may wait for first use).
    virtual void restoreContext() {}

    // Runs forgetContext, then restoreContext, on every live resource in creation order.
    static void forgetAll();
    static void restoreAll();
    static int liveCount();
    // Counts the lost contexts: a drawing kept in a render texture is gone when this has moved on.
    static int contextGeneration();
};

}  // namespace pf
