/*
 * Checks how an error becomes a report: its text, its analytics properties, and the popup over the
 * stage. The first error handed to a reporter sends the event and covers the stage; later ones are
 * only logged. The last test covers Logger, whose custom function is static like the source
 * prefix, so both are cleared after use.
 */
#include "engine/utils/ExceptionReporter.h"

#include "PopupException.h"
#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExceptionReporter, SplitsLongReportsIntoParts) {
    std::string text;
    // The letters repeat every 26 characters and 250 is no multiple of 26, so a part cut at a
    // wrong multiple of 250 would not match.
    for (int i = 0; i < 600; ++i) text += char('a' + i % 26);
    const auto p = ExceptionReporter::exceptionProperties(text);
    EXPECT_EQ(p["error"], text);
    // error keeps the whole text, and the extra parts continue from character 250 in steps of 250.
    // With 600 characters the second part holds the last 100 and the third is empty.
    EXPECT_EQ(p["error_more"], text.substr(250, 250));
    EXPECT_EQ(p["error_more2"], text.substr(500, 100));
    EXPECT_EQ(p["error_more3"], "");
    EXPECT_TRUE(p["memory"].is_number());
    EXPECT_NE(p["screenResolution"].get<std::string>().find(' '), std::string::npos);

    const auto shortText = ExceptionReporter::exceptionProperties("1 boom frame");
    EXPECT_EQ(shortText["error_more"], "");
}

TEST(ExceptionReporter, ReportTextDropsTheSourcePrefix) {
    ExceptionReporter::sourcePrefix = "/home/dev/src/";
    // The prefix is removed wherever it occurs, here twice, and not just at the start of the text.
    EXPECT_EQ(ExceptionReporter::reportText(1, "bad index", "at /home/dev/src/game/Board.cpp:3 from /home/dev/src/x"),
              "1 bad index at game/Board.cpp:3 from x");
    ExceptionReporter::sourcePrefix.clear();
}

TEST(ExceptionReporter, OnlyTheFirstErrorSendsTheEventAndCoversTheStage) {
    Tools tools(720, 1280, true);
    std::vector<std::string> lines;
    auto previous = pf::setLogHook([&](const std::string& l) { lines.push_back(l); });
    pf::setLogQuiet(true);

    auto stage = std::make_shared<pf::Stage>();
    ExceptionReporter reporter;
    reporter.setStage(stage.get());
    std::vector<std::string> events;
    reporter.setEventHook([&](const std::string& name, const nlohmann::ordered_json& p) {
        events.push_back(name + ":" + p["error"].get<std::string>());
    });

    reporter.showExceptionPopup("1 first");
    reporter.showExceptionPopup("1 second");

    EXPECT_EQ(events, std::vector<std::string>{"exception:1 first"});
    // The cover lies at index 0 and the popup above it at index 1. The count is still two after
    // the second error, so no second popup was added.
    ASSERT_EQ(stage->numChildren(), 2);
    auto cover = std::dynamic_pointer_cast<pf::Quad>(stage->getChildAt(0));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->width(), 720);
    EXPECT_EQ(cover->height(), 1280);
    EXPECT_DOUBLE_EQ(cover->alpha(), 0.4);
    EXPECT_TRUE(cover->touchable());
    EXPECT_EQ(stage->getChildAt(1), reporter.popup);
    // The background is centred on the 720 by 1280 area: 360 is half the width and 640 half the
    // height.
    EXPECT_EQ(reporter.popup->bg->x(), 360);
    EXPECT_EQ(reporter.popup->bg->y(), 640);
    EXPECT_DOUBLE_EQ(reporter.popup->bg->scaleX(), 1.8);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "1 second"), lines.end());

    pf::setLogQuiet(false);
    pf::setLogHook(previous);
}

TEST(ExceptionReporter, AnErrorWhileReportingIsOnlyLoggedAndDoesNotRecurse) {
    ExceptionReporter reporter;
    int hookCalls = 0;
    reporter.setEventHook([&](const std::string&, const nlohmann::ordered_json&) {
        ++hookCalls;
        // The hook calls back into the reporter and then throws. The first-error flag must already
        // be cleared when the hook runs, or this call would send another event and recurse without
        // end. Neither the nested error nor the exception may escape to the caller.
        reporter.showExceptionPopup("1 raised while reporting");
        throw std::runtime_error("analytics down");
    });
    pf::setLogQuiet(true);
    reporter.showExceptionPopup("1 first");
    // Comes after the failed report and still does not reach the hook, so the count stays at 1.
    reporter.showExceptionPopup("1 later");
    pf::setLogQuiet(false);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_FALSE(reporter.firstException);
}

TEST(Logger, CustomFunctionGetsEveryLineWithANewline) {
    std::string seen;
    // The function receives each line with its newline already attached, so joining the pieces
    // gives the full log.
    Logger::customLogFunction = [&](const std::string& l) { seen += l; };
    pf::setLogQuiet(true);
    Logger::log("one");
    Logger::log("two");
    pf::setLogQuiet(false);
    Logger::customLogFunction = nullptr;
    EXPECT_EQ(seen, "one\ntwo\n");
}

}  // namespace
