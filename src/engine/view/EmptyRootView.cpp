/*
 * Covers the design space with one quad, the view's only child.
 */
#include "engine/view/EmptyRootView.h"

#include "engine/utils/Tools.h"
#include "platform/display/Quad.h"

EmptyRootView::EmptyRootView() {
    addChild(std::make_shared<pf::Quad>(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT, 0x1d2b3a));
}
