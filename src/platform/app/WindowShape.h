#pragma once
// The desktop window's size and shape, apart from SDL. Its rule: a window asked for without a
// size is 720 by 1280; on a display it is kept portrait inside most (nine tenths) of the display's
// usable height, at least 320 pixels high, scaled down with its shape kept; headless windows keep
// the size asked for. When the player resizes it, the height chosen decides and the width follows
// the shape the window was opened with (9:16 when it was opened without a size).
namespace pf {

struct WindowShape {
    int width = 0;   // asked for; 0 for the default size
    int height = 0;

    struct Size {
        int width, height;
    };
    // The size to open: on a display of the given usable height (0 or less: headless, no fitting).
    Size opened(int usableDisplayHeight) const;
    // The width that keeps the shape at a height the player chose.
    int widthFor(int height) const;
};

}  // namespace pf
