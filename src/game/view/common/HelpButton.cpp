/*
 * Reports the press after the base class has handled it, and skips the report without an analytics
 * model.
 */
#include "game/view/common/HelpButton.h"

#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"

void HelpButton::animatePreClick() {
    ImageButton::animatePreClick();
    if (Model::instance && Model::instance->analytics) {
        Model::instance->analytics->event("helpClicked", {{"page", page}});
    }
}
