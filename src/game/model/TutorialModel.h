#pragma once
// The tutorial's list of steps, the index of the step shown and the signals by which the game asks
// the tutorial overlay to show a step or end. Built by the model's start-up; the tutorial never
// starts in this game, so it stays idle.
#include <string>
#include <vector>

#include "signals/Signal0.h"
#include "signals/Signal1.h"

class TutorialModel {
public:
    TutorialModel();

    std::vector<std::string> flow;
    int current = 0;
    int puzzleBoardIndex = -1;
    int rotatePiecesIndex = -1;
    int pieceSelectorIndex = -1;
    int rotationSelectorIndex = -1;
    int sharingIndex = -1;

    Signal1<int> s_show;
    Signal0 s_skip;

    // Shows the first step of that name; a name not in the list shows nothing.
    void showByName(const std::string& name);
    // The first index of the name in `flow`, or -1.
    int indexOf(const std::string& name) const;
};
