/*
 * Drives Connect against a real HTTP server on loopback to pin down how a command is encoded, what
 * counts as a failure and how loaders leave and re-enter Pool. A Connect fills the pool when it is
 * built, send takes a loader from it, and the answer reaches its callback when the test drains the
 * main queue. Tests therefore send, pump and only then compare. The server handles requests on
 * threads of its own, so what it recorded is read under a mutex.
 */
#include "engine/model/Connect.h"

#include "engine/Logger.h"
#include "engine/model/pooling/Pool.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A command server on loopback that records the "data" value of every request and answers with
// whatever the test set.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/cmd/", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends before the delay below, so a slow answer does not block a test
                // that reads the recorded values.
                std::lock_guard<std::mutex> lock(mutex_);
                ++requests_;
                paramCount_ = req.params.size();
                data_ = req.get_param_value("data");
                target_ = req.target;
            }
            if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            res.status = status;
            res.set_content(body, "application/json");
        });
        // Binding here, before the thread starts, makes the port known to url() at once. The wait
        // on is_running then holds the constructor until the server listens, so a test can send
        // straight away and the destructor has a running server to stop.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // stop makes listen_after_bind return, which lets join finish; a std::thread destroyed
        // while still joinable would end the process.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cmd/"; }
    std::string data() {
        std::lock_guard<std::mutex> lock(mutex_);
        return data_;
    }
    std::string target() {
        std::lock_guard<std::mutex> lock(mutex_);
        return target_;
    }
    size_t paramCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return paramCount_;
    }
    int requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // The handler reads these three without the mutex, so a test has to set them before it sends a
    // request.
    int status = 200;
    std::string body = R"({"coins":120})";
    int delayMs = 0;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string data_;
    std::string target_;
    size_t paramCount_ = 0;
    int requests_ = 0;
};

struct ConnectTest : ::testing::Test {
    void SetUp() override {
        Pool::clearAll();
        pf::setLogQuiet(true);
        Logger::customLogFunction = [this](const std::string& line) { log += line; };
    }
    void TearDown() override {
        Logger::customLogFunction = nullptr;
        pf::setLogQuiet(false);
        // The time-outs are set through a static call, so the short ones of the failure test would
        // otherwise stay in force for later tests.
        pf::Http::setTimeouts(0, 0);
        Pool::clearAll();
    }
    // Runs the frame loop's queue until done() holds or 10 s have passed.
    static bool pumpUntil(const std::function<bool()>& done) {
        // The steady clock is not moved by changes of the system time, so the limit stays 10 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            pf::MainQueue::drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more drain delivers what was queued behind the awaited answer, so that a second,
        // unwanted callback is counted before the test compares.
        pf::MainQueue::drain();
        return done();
    }
    std::string log;
};

TEST_F(ConnectTest, AwkwardTextReachesTheServerAsTheSameJsonWithItsEntities) {
    LoopbackServer server;
    Connect connect(ConnectConfig(server.url()));
    nlohmann::json reply;
    int successes = 0, failures = 0;
    // Mixes characters that matter to different layers: & < > for the entities, + # % = ? and the
    // space for the URL, quotes for JSON, and a two-byte and a three-byte UTF-8 character.
    const std::string awkward = "a&b<c>d+e#f%g=h?i \xC3\xBC\xE6\xBC\xA2 \"q\"";
    connect.send("buy_helpers", {{"id", 1}, {"name", awkward}, {"delta", -1}},
                 [&](const nlohmann::json& r) { reply = r, ++successes; },
                 [&](const std::string&) { ++failures; });
    ASSERT_TRUE(pumpUntil([&] { return successes + failures > 0; }));

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(reply.value("coins", 0), 120);
    // An unescaped & in the text would have split the value into a second parameter.
    EXPECT_EQ(server.paramCount(), 1u);
    // On the wire the value holds only unreserved characters and escapes.
    const std::string target = server.target();
    const std::string prefix = "/cmd/?data=";
    ASSERT_EQ(target.rfind(prefix, 0), 0u) << target;
    // The allowed set has no plus sign, so a space has to travel as %20 and not as +.
    EXPECT_EQ(target.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~%",
                                       prefix.size()),
              std::string::npos)
        << target;
    // The server has already undone the percent escapes, so this parses the JSON as it was sent.
    // Only & < > have turned into entities; the quotes and the other signs come back unchanged.
    const auto sent = nlohmann::json::parse(server.data());
    EXPECT_EQ(sent["name"], "a&amp;b&lt;c&gt;d+e#f%g=h?i \xC3\xBC\xE6\xBC\xA2 \"q\"");
    EXPECT_EQ(sent["event"], "buy_helpers");
    // The caller passed no pid, yet the key is there with a null value. contains is asked first
    // because operator[] on a const json must not be used with a missing key.
    EXPECT_TRUE(sent.contains("pid") && sent["pid"].is_null());
    EXPECT_EQ(sent["delta"], -1);
    EXPECT_NE(log.find("Http status response 200"), std::string::npos);
}

TEST_F(ConnectTest, EveryFailureIsLoggedAndReachesTheFailureCallbackOnly) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        int delayMs;
        bool closedPort;
    };
    // Status 200 alone does not make a success: the body must also parse, and parse to an object,
    // so the array [1,2] fails although it is valid JSON.
    const Case cases[] = {
        {"server error", 500, R"({"error":"x"})", 0, false},
        {"not json", 200, "<html>busy</html>", 0, false},
        {"json but not an object", 200, "[1,2]", 0, false},
        {"time-out", 200, R"({"coins":1})", 1500, false},
        {"nobody listening", 200, "", 0, true},
    };
    // Short enough that the answer delayed by 1500 ms comes too late, while undelayed loopback
    // answers still arrive in time.
    pf::Http::setTimeouts(400, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Building a Connect adds loaders on top of those already pooled, so the pool must start
        // empty for the size check at the end of the pass to hold.
        Pool::clearAll();
        std::string url;
        auto server = std::make_unique<LoopbackServer>();
        server->status = c.status;
        server->body = c.body;
        server->delayMs = c.delayMs;
        url = server->url();
        // The url was read beforehand; destroying the server leaves its port without a listener,
        // so the connection itself fails.
        if (c.closedPort) server.reset();

        Connect connect{ConnectConfig(url)};
        int successes = 0, failures = 0;
        connect.send("claim_daily", nlohmann::json::object(), [&](const nlohmann::json&) { ++successes; },
                     [&](const std::string&) { ++failures; });
        ASSERT_TRUE(pumpUntil([&] { return successes + failures > 0; }));
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        EXPECT_NE(log.find("IO Error ! "), std::string::npos) << log;
        // The loader went back to its pool once.
        EXPECT_EQ(Pool::size<PUrlLoader>(), size_t(Connect::POOL_SIZE));
    }
}

TEST_F(ConnectTest, RequestsBeyondThePoolGetNewLoadersThatStayPooled) {
    LoopbackServer server;
    Connect connect(ConnectConfig(server.url()));
    EXPECT_EQ(Pool::size<PUrlLoader>(), 20u);
    int answers = 0;
    // The first 20 requests empty the pool and the 21st makes it build one more loader. All of
    // them are returned after their answers, so the pool ends with 21.
    for (int i = 0; i < 21; ++i)
        connect.send("update_helpers", {{"magnetDelta", -1}, {"timeDelta", 0}, {"rotateDelta", 0}},
                     [&](const nlohmann::json&) { ++answers; });
    // Nothing has drained the main queue since the sends, so no loader can have come back yet,
    // however fast the server was.
    EXPECT_EQ(Pool::size<PUrlLoader>(), 0u);
    ASSERT_TRUE(pumpUntil([&] { return answers == 21; }));
    EXPECT_EQ(Pool::size<PUrlLoader>(), 21u);
    EXPECT_EQ(server.requests(), 21);
}

TEST(ConnectConfig, HostComesFromTheEnvironmentWhenItIsAPlainHostName) {
    const char* var = ConnectConfig::HOST_VARIABLE;
    // The surrounding environment may already define the variable, which would hide the default
    // host.
    unsetenv(var);
    EXPECT_EQ(ConnectConfig::fromSettings().commandsUrl,
              std::string("https://") + ConnectConfig::DEFAULT_HOST + ":3000/cmd/");
    setenv(var, "cmd.test.local", 1);
    EXPECT_EQ(ConnectConfig::fromSettings().commandsUrl, "https://cmd.test.local:3000/cmd/");
    pf::setLogQuiet(true);
    setenv(var, "evil.example/x?y=", 1);
    EXPECT_EQ(ConnectConfig::commandHost(), ConnectConfig::DEFAULT_HOST);
    pf::setLogQuiet(false);
    // The environment belongs to the whole process, so the value would otherwise reach tests that
    // run later.
    unsetenv(var);
}

}  // namespace
