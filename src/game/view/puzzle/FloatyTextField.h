#pragma once
// The text field of the level screen's floating texts: a 120 by 40 bitmap-font box whose pivot is its
// centre. The level screen keeps a pool of them, so the frequent small texts of play build nothing new.
#include "engine/model/pooling/IPoolable.h"
#include "platform/text/TextField.h"

class FloatyTextField : public pf::TextField, public IPoolable {
public:
    FloatyTextField();
    // Hidden while it waits in the pool.
    void resetForPool() override;
    void initFromPool() override {}
};
