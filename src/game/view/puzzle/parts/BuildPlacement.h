#pragma once
// Where a build puts the board and at what scale, from the puzzle's flags: tray and big puzzles move the
// centre and change the scale, and the scaled mode fits the picture into a work area. A point-and-click
// puzzle (never tray, never big) stays at the centre start-up set, at the base scale. A pure rule: the
// board passes what it knows and applies the answer, so a table test covers every row.
struct BuildPlacement {
    struct Puzzle {
        bool tray = false;
        bool big = false;
        bool scaledMode = false;  // the running puzzle's scalePuzzle
        int pieces = 0;
        double width = 0;  // the picture, unscaled
        double height = 0;
    };
    struct Frame {
        int startupCentreY = 534;
        double baseScale = 1.45;   // Brisko::BRISKO_PUZZLE_SCALE
        int centreX = 360;
        double stageWidth = 720;   // the design stage
        double stageHeight = 1280;
        int screenHeight = 1280;   // Tools::SCREEN_HEIGHT
        int liquidPad = 0;         // Tools::liquidPad
        double maxScaledScale = 0.8;
    };

    int centreY = 534;
    double scale = 1;
    // The work area of the scaled mode (its position and size), when the picture was fitted into it.
    bool fitted = false;
    double areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;

    static BuildPlacement of(const Puzzle& puzzle, const Frame& frame);
};
