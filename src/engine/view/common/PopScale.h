#pragma once
// The scale at which the popup manager shows an object. Popups carry it, and so can any other
// object the manager shows (the wait overlay); an object without it is shown at scale 1.
class PopScale {
public:
    virtual ~PopScale() = default;
    double popScaleAmount = 1;
};
