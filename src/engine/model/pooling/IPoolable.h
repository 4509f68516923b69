#pragma once
// An object that lives in a Pool: the pool calls initFromPool on every object it hands out and
// resetForPool on every object handed back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void resetForPool() = 0;
    virtual void initFromPool() = 0;
};
