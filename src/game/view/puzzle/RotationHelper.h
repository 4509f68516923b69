#pragma once
// A container that carries the pieces of one cluster while they turn, about the middle of the cluster,
// and then hands them back to the board's piece canvas. The board fills a pool of 100 at its
// construction so that turning every cluster back upright builds no containers; each lies hidden among
// the board's layers while it waits in the pool.
#include <memory>

#include "engine/model/pooling/IPoolable.h"
#include "platform/display/Sprite.h"

class RotationHelper : public pf::Sprite, public IPoolable {
public:
    // Not yet among the board's layers; the board adds every helper it builds (adopt).
    RotationHelper();
    explicit RotationHelper(pf::DisplayObjectContainer* container);

    void resetForPool() override { setVisible(false); }
    void initFromPool() override { setVisible(true); }

    // Fills the pool with `count` helpers, each added to container (the board) in turn and hidden.
    static void fillPool(pf::DisplayObjectContainer& container, int count);
    // Takes a helper from the pool, adding a newly built one above all the board's layers.
    static std::shared_ptr<RotationHelper> take();
    // Returns a helper to its pool, which hides it.
    static void release(const std::shared_ptr<RotationHelper>& helper);

    // The container that helpers join when they are built; the board sets itself before filling the pool.
    static pf::DisplayObjectContainer* home;
};
