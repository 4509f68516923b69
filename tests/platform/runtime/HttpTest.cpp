/*
 * Exercises the HTTP client against a real server on the loopback address, in plain and TLS form.
 * Callbacks arrive through the main queue, so a test starts a request and then pumps that queue
 * until the outcome is complete. The cases cover replies, failures, certificate trust, cancelling,
 * throwing callbacks and shutdown. Timeouts and the CA file are process-wide settings, which the
 * fixture puts back after each test.
 */
#include "TempFolder.h"

#include "platform/runtime/Http.h"
#include "platform/runtime/MainQueue.h"
#include "platform/runtime/UncaughtErrors.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs the frame loop's queue until the request has completed or a generous deadline passed.
struct Outcome {
    // Kept in arrival order, so a test can check that the status comes before the completion.
    std::vector<std::string> notices;  // "status 200", "complete"
    pf::HttpResult result;
    bool done = false;
};

// Polls with a short sleep, because replies are posted from elsewhere while this thread plays the
// frame loop. The deadline turns a lost callback into a failed expectation instead of a hang.
template <class Pred>
void pumpUntil(Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        pf::MainQueue::drain();
        std::this_thread::sleep_for(2ms);
    }
    // One more drain runs whatever was queued between the last pass and the end of the loop.
    pf::MainQueue::drain();
}

// Turns the asynchronous call into a blocking one: both callbacks write into the local outcome,
// and the pump runs them on this thread, so no lock is needed. If the deadline passes, done stays
// false.
Outcome fetch(const std::string& url) {
    Outcome out;
    pf::Http::get(
        url,
        [&out](const pf::HttpResult& r) {
            out.result = r;
            out.notices.push_back("complete");
            out.done = true;
        },
        [&out](int status) { out.notices.push_back("status " + std::to_string(status)); });
    pumpUntil([&] { return out.done; });
    return out;
}

// A loopback server with a reply, a failing route, a byte reply and a route that stalls until the
// test lets it go.
template <class Server>
class Loopback {
public:
    // Forwarding the arguments lets one class build a plain server from nothing or a TLS server
    // from certificate and key paths.
    template <class... Args>
    explicit Loopback(Args&&... args) : server_(std::forward<Args>(args)...) {
        server_.Get("/reply", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("data"), "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The explicit length of 7 keeps the bytes after the embedded zero; building from the
            // literal alone would stop after "PNG".
            res.set_content(std::string("\x89PNG\0\x01\xff", 7), "application/octet-stream");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> g(lock_);
            // The predicate copes with spurious wakeups and with a release that came before the
            // wait began. The 20 s limit keeps the handler from blocking for good.
            released_.wait_for(g, 20s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens here, before the thread starts, so port() is already valid when the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: a handler still waiting in the stalling route has to be released first,
    // or joining the server thread would wait for that handler to time out.
    ~Loopback() {
        {
            std::lock_guard<std::mutex> g(lock_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::condition_variable released_;
    // Guarded by lock_, since the test thread sets it while a server thread waits on it.
    bool release_ = false;
};

class HttpGet : public ::testing::Test {
protected:
    void TearDown() override {
        pf::Http::setTimeouts(0, 0);
        pf::Http::setCaFile("");
    }
};

TEST_F(HttpGet, DeliversTheStatusThenTheReplyOnTheFrameLoop) {
    Loopback<httplib::Server> server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    bool called = false;
    // Its completion stays queued until the fetches below drain the queue, which is why called is
    // true by the end of the test.
    pf::Http::get(base + "/reply", [&](const pf::HttpResult&) { called = true; });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(called);  // nothing runs until the frame loop drains its queue

    // The query decodes to {"a":1}, and the route echoes it after "hello ", so this also checks
    // percent-decoding on the way.
    const Outcome text = fetch(base + "/reply?data=%7B%22a%22%3A1%7D");
    EXPECT_EQ(text.notices, (std::vector<std::string>{"status 200", "complete"}));
    EXPECT_TRUE(text.result.ok());
    EXPECT_EQ(text.result.status, 200);
    EXPECT_EQ(text.result.body, "hello {\"a\":1}");

    const Outcome bytes = fetch(base + "/bytes");
    EXPECT_TRUE(bytes.result.ok());
    EXPECT_EQ(bytes.result.body, std::string("\x89PNG\0\x01\xff", 7));
    EXPECT_TRUE(called);
    EXPECT_EQ(pf::Http::inFlight(), 0);
}

TEST_F(HttpGet, ReportsEveryKindOfFailureAsAFailure) {
    Loopback<httplib::Server> server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    const Outcome error = fetch(base + "/fail");
    // An error status still delivers its body; what marks it as failed is the failure kind, not a
    // missing reply.
    EXPECT_EQ(error.notices, (std::vector<std::string>{"status 500", "complete"}));
    EXPECT_EQ(error.result.failure, pf::HttpFailure::Status);
    EXPECT_EQ(error.result.body, "boom");
    EXPECT_FALSE(error.result.error.empty());

    // The route holds its reply back, so the client gives up first. With no response to take a
    // status from, the status callback gets 0.
    pf::Http::setTimeouts(1000, 300);
    const Outcome stalled = fetch(base + "/stall");
    // Stops here if nothing arrived, because front() below needs at least one notice.
    ASSERT_TRUE(stalled.done);
    EXPECT_EQ(stalled.result.failure, pf::HttpFailure::Transport);
    EXPECT_EQ(stalled.notices.front(), "status 0");

    // A port nobody listens on: bind one, then close it.
    int closedPort = 0;
    {
        httplib::Server probe;
        closedPort = probe.bind_to_any_port("127.0.0.1");
    }
    const Outcome refused = fetch("http://127.0.0.1:" + std::to_string(closedPort) + "/reply");
    EXPECT_EQ(refused.result.failure, pf::HttpFailure::Transport);

    // A scheme other than HTTP ends as a transport failure with an empty body, and still completes
    // through the callback.
    const Outcome wrongScheme = fetch("file:///etc/hostname");
    EXPECT_EQ(wrongScheme.result.failure, pf::HttpFailure::Transport);
    EXPECT_TRUE(wrongScheme.result.body.empty());
}

TEST_F(HttpGet, RefusesAnUntrustedCertificateAndAcceptsItOnceTrusted) {
    TempFolder dir;
    const std::string cert = dir.file("cert.pem");
    const std::string key = dir.file("key.pem");
    // Makes a self-signed certificate with the loopback address as its subject alternative name,
    // since the client connects by address and the certificate has to match it. The test needs the
    // openssl command; a non-zero exit ends it at the assertion.
    const std::string cmd = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                            "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                            key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    Loopback<httplib::SSLServer> server(cert.c_str(), key.c_str());
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/reply?data=x";

    const Outcome refused = fetch(url);
    EXPECT_EQ(refused.result.failure, pf::HttpFailure::Security);
    EXPECT_TRUE(refused.result.body.empty());

    // The server and URL stay the same, so the change from refusal to success comes from this
    // setting alone.
    pf::Http::setCaFile(cert);
    const Outcome trusted = fetch(url);
    EXPECT_TRUE(trusted.result.ok()) << trusted.result.error;
    EXPECT_EQ(trusted.result.body, "hello x");
}

TEST_F(HttpGet, CancelledRequestsAndThrowingCallbacksEndQuietly) {
    Loopback<httplib::Server> server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());

    int calls = 0;
    // Both callbacks count into calls, which is checked at the end of the test, after later
    // requests have drained the queue, so a late delivery would show up.
    const auto id = pf::Http::get(base + "/stall", [&](const pf::HttpResult&) { ++calls; }, [&](int) { ++calls; });
    pf::Http::cancel(id);
    EXPECT_EQ(pf::Http::inFlight(), 0);

    std::vector<std::string> errors;
    // The handler captures a local vector, so the previous one must be restored before the test
    // returns.
    auto previous = pf::UncaughtErrors::setHandler([&](const pf::UncaughtError& e) { errors.push_back(e.where + ": " + e.text); });
    pf::Http::get(base + "/reply", [](const pf::HttpResult&) { throw std::runtime_error("listener broke"); });
    const Outcome after = fetch(base + "/reply");  // the queue keeps running after the throw
    EXPECT_TRUE(after.result.ok());
    // The two requests may finish in either order, so the second completing does not prove that
    // the first has already thrown.
    pumpUntil([&] { return !errors.empty(); });
    EXPECT_EQ(errors, (std::vector<std::string>{"HTTP completion: listener broke"}));
    EXPECT_EQ(calls, 0);
    pf::UncaughtErrors::setHandler(previous);
}

TEST_F(HttpGet, ShutdownDropsPendingRequestsAndLaterOnesStartAgain) {
    Loopback<httplib::Server> server;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    int calls = 0;
    // The server holds this request open, so it is still pending when shutdown is called.
    pf::Http::get(base + "/stall", [&](const pf::HttpResult&) { ++calls; }, [&](int) { ++calls; });
    pf::Http::shutdown();
    EXPECT_EQ(pf::Http::inFlight(), 0);

    // Twice, so the second shutdown finds a worker waiting for work.
    for (const char* data : {"again", "once-more"}) {
        // A request made after a shutdown has to bring the client up again by itself; there is no
        // separate start call.
        const Outcome after = fetch(base + "/reply?data=" + data);
        EXPECT_TRUE(after.result.ok()) << after.result.error;
        EXPECT_EQ(after.result.body, std::string("hello ") + data);
        pf::Http::shutdown();
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
