/*
 * Checks the drag helper in Tools, which makes a view follow the pointer and logs its position.
 * Tools::release, the log function and the quiet flag are static or global, so each test puts back
 * what it changes.
 */
#include "engine/Logger.h"
#include "engine/utils/Tools.h"

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/support/Log.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

namespace {

TEST(DragTool, InertInReleaseBuilds) {
    Tools::release = true;
    auto quad = std::make_shared<pf::Quad>(100, 100);
    quad->setTouchable(false);
    Tools::drag(quad);
    EXPECT_FALSE(quad->touchable());
    EXPECT_FALSE(quad->hasEventListener(pf::TouchEvent::TOUCH));
    Tools::release = false;
}

TEST(DragTool, MovesTheDraggedViewAndLogsItsPlace) {
    HeadlessStage headless;
    Tools tools(720, 1280, true);
    Tools::release = false;
    std::string log;
    Logger::customLogFunction = [&](const std::string& line) { log += line; };
    pf::setLogQuiet(true);

    auto quad = std::make_shared<pf::Quad>(100, 100);
    quad->setPosition(100.6, 100);
    headless.stage().addChild(quad);
    Tools::drag(quad);
    EXPECT_TRUE(quad->touchable());

    headless.press(150, 150);
    headless.move(170, 160);
    // The pointer moves by 20 and 10. The starting x of 100.6 is cut to 100, not rounded to 101,
    // so the quad ends at 120,110.
    headless.release(170, 160);
    EXPECT_EQ(quad->x(), 120);
    EXPECT_EQ(quad->y(), 110);
    EXPECT_NE(log.find("pf::Quad\n"), std::string::npos);
    EXPECT_NE(log.find("Object Pos = 100,100\n"), std::string::npos);
    EXPECT_NE(log.rfind("Object Pos = 120,110\n"), std::string::npos);

    // The function refers to the local log string, so it must be removed before that string dies.
    Logger::customLogFunction = nullptr;
    pf::setLogQuiet(false);
}

}  // namespace
