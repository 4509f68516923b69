/*
 * Keeps one plain pointer to the backdrop in charge and falls back to a default object built on
 * first use. The pointer is not owned, so whoever installs a backdrop must reset it before that
 * backdrop is destroyed.
 */
#include "game/view/common/ScreenBackground.h"

namespace {

ScreenBackground& defaultBackground() {
    static ScreenBackground background;
    return background;
}

ScreenBackground* installed = nullptr;

}  // namespace

ScreenBackground& ScreenBackground::current() { return installed ? *installed : defaultBackground(); }

void ScreenBackground::setCurrent(ScreenBackground* background) { installed = background; }
