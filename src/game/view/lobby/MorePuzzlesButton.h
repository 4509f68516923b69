#pragma once
// The lobby's more-puzzles button: the coin-shop button face with a light sweep that crosses it
// every 4 seconds. The lobby builds one, sends its tap to the coin shop and starts and stops the
// sweep with its screen events.
#include "engine/view/common/ImageButton.h"

#include <memory>

class LightSweep;

class MorePuzzlesButton : public ImageButton {
public:
    explicit MorePuzzlesButton(double x = 0, double y = 0);

    void startIdleAnimation();
    void stopIdleAnimation();

    std::shared_ptr<LightSweep> lightSweep;
};
