#pragma once
// What the level screen's panels ask of the board in play: the edges filter switched on or off, and a
// drag in progress ended as a release that cannot turn the cluster (when a panel opens or closes over
// it). The board implements it and the level screen hands it to its dashboard; a dashboard without one
// does nothing with its toggle and its panel's moves. A test hands a recording one.
class BoardControls {
public:
    virtual ~BoardControls() = default;
    virtual void edgesToggle(bool on) = 0;
    virtual void endDrag() = 0;
};
