/*
 * Holds one process-wide pointer to the installed target and answers with a shared default while
 * it is null.
 */
#include "game/model/PowerupTarget.h"

namespace {

PowerupTarget& fallback() {
    static PowerupTarget target;
    return target;
}

PowerupTarget* installed = nullptr;

}  // namespace

PowerupTarget& PowerupTarget::current() { return installed ? *installed : fallback(); }

void PowerupTarget::setCurrent(PowerupTarget* target) { installed = target; }
