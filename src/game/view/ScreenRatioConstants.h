#pragma once
// The layout constants of the board, the level screen, the start card and the lobby that depend on
// the screen's shape. The entry sets them once, after the screen ratio is measured and before the
// root view is built; test fixtures and benchmarks that build the game set them the same way.
class ScreenRatioConstants {
public:
    // Reads the ratio that Tools::calculateScreenRatio measured.
    static void apply();
};
