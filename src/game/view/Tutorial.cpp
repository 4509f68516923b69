#include "game/view/Tutorial.h"

Tutorial::Tutorial() {
    setVisible(false);
    setTouchable(false);
}
