#pragma once
// HTTP and HTTPS GET requests. Each request runs on a worker thread through libcurl; its status notice
// and then its completion are handed to the frame loop through MainQueue, so both callbacks run on the
// game thread, the status always first. Certificates and host names are verified, connecting may take
// 5 s and the whole request 15 s, and every way a request can end badly (no connection, a refused
// certificate, a time-out, a status outside 200-299, an oversized reply) reaches the caller as a
// failure. Text and byte replies both arrive as the body's exact bytes.
#include <cstdint>
#include <functional>
#include <string>

namespace pf {

enum class HttpFailure {
    None,
    Transport,  // no connection, time-out, broken or oversized transfer
    Security,   // the peer's certificate or host name could not be verified
    Status,     // the server answered with a status outside 200-299
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    int status = 0;      // the HTTP status, 0 when no answer came
    std::string body;    // the reply's bytes (also kept for a failing status)
    std::string error;   // what went wrong, for the log; empty on success
    bool ok() const { return failure == HttpFailure::None; }
};

class Http {
public:
    using RequestId = uint64_t;
    using StatusHandler = std::function<void(int status)>;
    using CompleteHandler = std::function<void(const HttpResult&)>;

    static constexpr long kConnectTimeoutMs = 5000;
    static constexpr long kTotalTimeoutMs = 15000;
    static constexpr size_t kMaxReplyBytes = 64u << 20;

    // Starts a GET of url (http or https only). onStatus (optional) gets the status, then onComplete
    // gets the result, both on the frame loop's thread. Never calls back synchronously.
    static RequestId get(const std::string& url, CompleteHandler onComplete, StatusHandler onStatus = nullptr);
    // No callback of that request runs afterwards; the transfer is stopped.
    static void cancel(RequestId id);
    // Requests started and not yet delivered.
    static int inFlight();

    // Trusts the certificates of this PEM file instead of the system's (tests with their own
    // authority). "" goes back to the system's store.
    static void setCaFile(const std::string& path);
    // Test hook: shorter time-outs; values <= 0 restore the defaults.
    static void setTimeouts(long connectMs, long totalMs);

    // Stops every transfer and joins the workers; callbacks of stopped requests never run. Called at
    // exit; later requests start the workers again.
    static void shutdown();
};

}  // namespace pf
