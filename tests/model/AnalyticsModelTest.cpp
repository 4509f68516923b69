// Analytics events: what they carry and how they travel.
#include "AnalyticsDecode.h"
#include "ModelFixture.h"
#include "com/mixpanel/Mixpanel.h"
#include "game/model/GameConfig.h"
#include "game/model/PlayerModel.h"

using AnalyticsModelTest = ModelFixture;

TEST_F(AnalyticsModelTest, TheQueryDecodesBackToTheSameJson) {
    std::vector<std::string> urls;
    // The client hands each finished URL to this callback, so the test collects requests instead
    // of sending them.
    Mixpanel client("tok", "https://track.example", [&](const std::string& url) { urls.push_back(url); });
    client.identify("1767225600000");
    // Texts chosen so that their Base64 holds both "+" and "/", and bytes outside ASCII.
    const nlohmann::json properties = {
        {"plus", "a+b>>>?"}, {"slash", "c/d???~"}, {"text", "Zoë 🧩 Łódź — ¿qué?"}, {"n", 3}};
    client.track("custom", properties);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("https://track.example/track/?data=", 0), 0u);
    EXPECT_EQ(urls[0].find('='), urls[0].find("?data=") + 5);  // no "=" padding

    const std::string body = nlohmann::json{{"event", "custom"}, {"properties", properties}}.dump();
    // This guards the sample itself: if its plain Base64 held neither character, the URL-safe
    // encoding would go untested.
    ASSERT_NE(pf::Base64::encode(body, false).find_first_of("+/"), std::string::npos);

    const nlohmann::json event = decodeTrackUrl(urls[0]);
    ASSERT_TRUE(event.is_object());
    EXPECT_EQ(event["event"], "custom");
    nlohmann::json expected = properties;
    // The client adds the token and the id to the caller's properties, so the decoded event holds
    // more than was passed in.
    expected["token"] = "tok";
    expected["distinct_id"] = "1767225600000";
    EXPECT_EQ(event["properties"], expected);
}

TEST_F(AnalyticsModelTest, EveryEventCarriesTheCommonProperties) {
    Model::isIOS = true;
    Model::isAmazon = true;
    AnalyticsModel::version = "1.2.3";
    Model& m = start();
    m.player->puzzlesPlayed = 2;
    // Starting the model may already have sent events, so the list is cleared to leave only the
    // one under test.
    sentUrls.clear();
    // The caller's version and osType are passed on purpose: the common properties have to win
    // over them, while levelReached goes through unchanged.
    m.analytics->event("levelUp", {{"levelReached", 4}, {"version", "mine"}, {"osType", "mine"}});
    ASSERT_EQ(sentUrls.size(), 1u);
    EXPECT_EQ(sentUrls[0].rfind(GameConfig::analyticsUrl() + "/track/?data=", 0), 0u);
    const nlohmann::json p = decodeTrackUrl(sentUrls[0])["properties"];
    EXPECT_EQ(p["levelReached"], 4);
    EXPECT_EQ(p["version"], "1.2.3");
    // Both platform flags are set, and Amazon takes precedence over iOS.
    EXPECT_EQ(p["osType"], "Amazon");
    EXPECT_EQ(p["newPlayer"], true);
    EXPECT_EQ(p["puzzlesPlayed"], 2);
    EXPECT_EQ(p["puzzlesComplete"], 0);
    EXPECT_TRUE(p["utm_source"].is_null());
    EXPECT_TRUE(p["utm_campaign"].is_null());
    EXPECT_EQ(p["mobile"], true);
    EXPECT_EQ(p["token"], GameConfig::analyticsToken());
    EXPECT_EQ(p["distinct_id"], m.saves->pid);
    AnalyticsModel::version.clear();
}

TEST_F(AnalyticsModelTest, ADebugBuildSendsNothingAndTheTokenIsNeverLogged) {
    Model& m = start();
    Model::release = false;
    sentUrls.clear();
    m.analytics->event("sessionStarted");
    EXPECT_TRUE(sentUrls.empty());

    Model::release = true;
    // These bytes are not valid UTF-8, so the JSON library throws when writing the event out. The
    // error is logged and the event dropped, and the next event still goes out.
    m.analytics->event("bad", {{"text", std::string("\xff\xfe")}});
    EXPECT_TRUE(sentUrls.empty());
    EXPECT_TRUE(logged("Error "));
    m.analytics->event("sessionStarted");
    EXPECT_EQ(sentUrls.size(), 1u);
    // Each log line is searched, including the error line above, since a message quoting the
    // request would expose the token.
    for (const auto& line : logs) EXPECT_EQ(line.find(GameConfig::analyticsToken()), std::string::npos) << line;
}

TEST_F(AnalyticsModelTest, NothingLeavesTheMachineUntilServiceAndTokenAreBothSet) {
    struct Case {
        const char* url;
        const char* token;
        bool sends;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {kAnalyticsUrl, nullptr, false},
        {nullptr, kAnalyticsToken, false},
        {"http://127.0.0.1:9/", "0123456789abcdef0123456789abcdef", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url ? c.url : "-") + " " + (c.token ? c.token : "-"));
        // Earlier cases leave their values in the process environment, so each case either
        // overwrites a variable or removes it. This has to happen before the model starts and
        // reads the settings.
        c.url ? ::setenv("FENNOWICK_ANALYTICS_URL", c.url, 1) : ::unsetenv("FENNOWICK_ANALYTICS_URL");
        c.token ? ::setenv("FENNOWICK_ANALYTICS_TOKEN", c.token, 1) : ::unsetenv("FENNOWICK_ANALYTICS_TOKEN");
        // The previous model is dropped so that start builds a new one, and the logs are cleared
        // so that only this start's notice is counted.
        model.reset();
        logs.clear();
        sentUrls.clear();
        Model& m = start();
        m.analytics->event("puzzleComplete", {{"pieces", 54}});
        int offLines = 0;
        for (const auto& line : logs) offLines += line.rfind("Analytics off", 0) == 0;
        if (c.sends) {
            ASSERT_EQ(sentUrls.size(), 1u);
            // The configured address ends in a slash, and joining it with the path must not double
            // it.
            EXPECT_EQ(sentUrls[0].rfind("http://127.0.0.1:9/track/?data=", 0), 0u);
            EXPECT_EQ(decodeTrackUrl(sentUrls[0])["properties"]["token"], c.token);
            EXPECT_EQ(offLines, 0);
        } else {
            EXPECT_TRUE(sentUrls.empty());
            // The notice appears once per start and is not repeated for the event sent afterwards.
            EXPECT_EQ(offLines, 1);
        }
    }
}
