#pragma once
// The tutorial's steps as the overlay shows them: for each step that shows something, the hint arrow,
// the click area left open to the views below, the mascot's place, the framed text's top-left corner,
// the next button's label, whether the skip button shows, and the text. "hide" and "skip" are no rows:
// the overlay acts on them itself. A new step is one more row, its fields named; a field left out
// keeps its default (arrow unchanged, area unchanged, no next button, no skip button).
#include <string>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

struct TutorialStep {
    enum class Arrow { Unchanged, Hidden, Shown, Bobbing, BobbingBackward };

    const char* name;
    Arrow arrow = Arrow::Unchanged;
    pf::Point arrowAt{};
    // The click area; a width of 0 leaves the area as it is.
    pf::Rectangle area{};
    pf::Point pimbo{};
    bool pimboAtOnce = false;
    // The text's top-left corner.
    pf::Point textAt{};
    // "" hides the next button.
    const char* next = "";
    bool skip = false;
    // "{NAME}" stands for the player's name in upper case.
    const char* text = "";
};

// The row of that step, or null when no row has its name.
const TutorialStep* findTutorialStep(const std::string& name);
