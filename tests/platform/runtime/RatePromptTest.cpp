/*
 * Drives the rating prompt through simulated launches and checks when it asks, what it shows and
 * what it remembers. The prompt is a single shared instance whose state lives in a file in app
 * storage, so each test gets a temporary folder, a fake clock and a fresh configuration. A
 * scripted dialog stands in for the player, and its answers come back through the answer handler.
 */
#include "TempFolder.h"

#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/RatePrompt.h"
#include "platform/support/Json.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

namespace {

class Rate : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        // The earlier hook is kept so that TearDown can put it back.
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
        pf::AppStorage::setFolder(dir.path());
        pf::Clock::setCurrent(clock);
        // The closing numbers are launches before asking, days before asking, and days before a
        // reminder: here the fifth launch, with no waiting.
        prompt().create("", "Thank you!", "If you like playing, please take a moment to give us 5 stars", "Okey!",
                        "Later", "I don't like it", 5, 0, 0);
        prompt().setAnswerHandler([this](pf::RatePrompt::Answer a) { answers.push_back(a); });
    }
    void TearDown() override {
        // Dialog and handler capture this fixture, and the prompt outlives it, so both must be
        // dropped before the fixture goes.
        prompt().setDialog(nullptr);
        prompt().setAnswerHandler(nullptr);
        pf::Clock::setCurrent(std::make_shared<pf::RealClock>());
        pf::AppStorage::setFolder("");
        pf::setLogHook(previous_);
        pf::setLogQuiet(false);
    }
    static pf::RatePrompt& prompt() { return pf::RatePrompt::instance(); }
    // Installs a dialog that records the texts it was given and answers at once, so asked.size()
    // counts how often the player was asked.
    void answerWith(pf::RatePrompt::Answer a) {
        prompt().setDialog([this, a](const pf::RatePrompt::Texts& t) {
            asked.push_back(t.title + "|" + t.accept + "|" + t.postpone + "|" + t.decline);
            return a;
        });
    }

    TempFolder dir;
    std::shared_ptr<pf::FakeClock> clock = std::make_shared<pf::FakeClock>();
    std::vector<std::string> lines, asked;
    std::vector<pf::RatePrompt::Answer> answers;

private:
    std::function<void(const std::string&)> previous_;
};

TEST_F(Rate, AsksFromTheFifthLaunchUntilThePlayerDecides) {
    answerWith(pf::RatePrompt::Answer::Postpone);
    for (int i = 0; i < 4; ++i) prompt().applicationLaunched();
    EXPECT_TRUE(asked.empty());
    prompt().applicationLaunched();
    EXPECT_EQ(asked, (std::vector<std::string>{"Thank you!|Okey!|Later|I don't like it"}));
    prompt().applicationLaunched();  // "later" with no reminder days asks at the next launch
    EXPECT_EQ(asked.size(), 2u);

    // Launches five and six were postponed. The seventh is declined and the eighth stays silent,
    // which leaves three questions in all.
    answerWith(pf::RatePrompt::Answer::Decline);
    prompt().applicationLaunched();
    prompt().applicationLaunched();
    EXPECT_EQ(asked.size(), 3u);  // declined: never again
    EXPECT_EQ(answers, (std::vector<pf::RatePrompt::Answer>{pf::RatePrompt::Answer::Postpone,
                                                           pf::RatePrompt::Answer::Postpone,
                                                           pf::RatePrompt::Answer::Decline}));
}

TEST_F(Rate, WaitsForItsDaysAndSurvivesADamagedStateFile) {
    // Zero launches and two days: the first launch starts the count, one day later is too soon,
    // and the launch at 48 hours asks.
    prompt().create("com.fennowick", "T", "M", "A", "P", "D", 0, 2, 0);
    answerWith(pf::RatePrompt::Answer::Accept);
    prompt().applicationLaunched();
    clock->advance(24LL * 3600 * 1000);
    prompt().applicationLaunched();
    EXPECT_TRUE(asked.empty());
    clock->advance(24LL * 3600 * 1000);
    prompt().applicationLaunched();
    EXPECT_EQ(asked.size(), 1u);

    dir.put(pf::RatePrompt::STATE_FILE, "{not json");
    asked.clear();
    prompt().applicationLaunched();  // the damaged count starts again from this launch
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(lines.empty());
}

// Stored numbers at the ends of their ranges neither overflow the launch count nor the elapsed time.
TEST_F(Rate, StoredNumbersAtTheirLimitsCannotOverflow) {
    answerWith(pf::RatePrompt::Answer::Postpone);
    // The limits of int and int64: one more launch would overflow the first count, and subtracting
    // the lowest first launch from the current time would overflow too. 1e300 fits neither type.
    const char* states[] = {
        R"({"launches":2147483647,"firstLaunch":-9223372036854775808})",
        R"({"launches":-2147483648,"firstLaunch":9223372036854775807,"remindAfter":-9223372036854775808})",
        R"({"launches":1e300,"firstLaunch":-1e300})",
    };
    for (const char* state : states) {
        SCOPED_TRACE(state);
        dir.put(pf::RatePrompt::STATE_FILE, state);
        EXPECT_NO_FATAL_FAILURE(prompt().applicationLaunched());
        // Reads back what the launch saved: the stored values must have been brought into range,
        // with at least one launch and no negative time.
        const auto written = pf::Json::parse(*pf::AppStorage::read(pf::RatePrompt::STATE_FILE), "state");
        ASSERT_TRUE(written);
        const int launches = pf::Json::get<int>(*written, "launches", -1);
        EXPECT_GE(launches, 1);
        EXPECT_GE(pf::Json::get<int64_t>(*written, "firstLaunch", -1), 0);
    }
    // The count stops at the largest integer; the prompt still asks at that launch.
    dir.put(pf::RatePrompt::STATE_FILE, R"({"launches":2147483647,"firstLaunch":0})");
    asked.clear();
    prompt().applicationLaunched();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(pf::Json::get<int>(*pf::Json::parse(*pf::AppStorage::read(pf::RatePrompt::STATE_FILE), "state"),
                                 "launches", -1),
              2147483647);
}

TEST_F(Rate, HeadlessRunsLogAndGiveNoAnswer) {
    // No dialog is set here, so the fifth launch writes the prompt's title to the log and the
    // answer handler is not called.
    for (int i = 0; i < 5; ++i) prompt().applicationLaunched();
    EXPECT_TRUE(answers.empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Thank you!"), std::string::npos);
}

}  // namespace
