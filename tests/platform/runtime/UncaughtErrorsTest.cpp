/*
 * Runs callables through the guard and checks its return value, what the installed handler
 * receives and what reaches the log. The handler, the log hook and the quiet flag outlive a single
 * call, so the test keeps the previous handler and hook and puts them back at the end. Its stages
 * build on each other: a recording handler, then one that throws, then none.
 */
#include "platform/runtime/UncaughtErrors.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

TEST(UncaughtErrors, GuardHandsEveryKindOfThrowToTheHandlerAndGoesOn) {
    std::vector<pf::UncaughtError> seen;
    auto previous = pf::UncaughtErrors::setHandler([&](const pf::UncaughtError& e) { seen.push_back(e); });
    EXPECT_TRUE(pf::UncaughtErrors::guard("frame", [] {}));
    EXPECT_FALSE(pf::UncaughtErrors::guard("enterFrame", [] { throw std::runtime_error("_model must extend BaseGameModel"); }));
    EXPECT_FALSE(pf::UncaughtErrors::guard("HTTP completion", [] { throw 42; }));
    EXPECT_FALSE(pf::UncaughtErrors::guard("frame", [] {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "save");
    }));
    // The callable that returned normally adds no entry, so the three throws sit at indexes 0 to 2
    // in call order.
    ASSERT_EQ(seen.size(), 3u);
    // A system error reports its own number.
    EXPECT_EQ(seen[2].errorId, ENOSPC);
    EXPECT_EQ(seen[0].errorId, 1);
    EXPECT_EQ(seen[0].text, "_model must extend BaseGameModel");
    EXPECT_EQ(seen[0].where, "enterFrame");
    // The thrown int is no std::exception, and is told apart by number 2 where the runtime_error
    // got 1.
    EXPECT_EQ(seen[1].errorId, 2);

    // A handler that throws itself is logged, never re-entered.
    std::vector<std::string> lines;
    pf::setLogQuiet(true);
    auto hook = pf::setLogHook([&](const std::string& l) { lines.push_back(l); });
    pf::UncaughtErrors::setHandler([](const pf::UncaughtError&) { throw std::logic_error("popup broke"); });
    EXPECT_FALSE(pf::UncaughtErrors::guard("frame", [] { throw std::runtime_error("first"); }));
    // One line has to carry both the handler's own failure and the error it was handling.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("popup broke"), std::string::npos);
    EXPECT_NE(lines[0].find("first"), std::string::npos);

    // Without a handler the error is logged.
    pf::UncaughtErrors::setHandler(nullptr);
    pf::UncaughtErrors::guard("frame", [] { throw std::runtime_error("alone"); });
    EXPECT_NE(lines.back().find("alone"), std::string::npos);
    pf::setLogHook(hook);
    pf::setLogQuiet(false);
    pf::UncaughtErrors::setHandler(previous);
}
