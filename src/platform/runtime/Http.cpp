#include "platform/runtime/Http.h"

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/UncaughtErrors.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "the HTTP client needs cpp-httplib's TLS support: build with the cpp-httplib pkg-config flags"
#endif
#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pf {

namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kMaxRedirects = 5;
// How often the watchdog repeats the stop of a transfer that has not ended yet: a stop that comes
// just before the connection opens would otherwise be missed.
constexpr milliseconds kRestopInterval{50};

// Where one request goes: the host to connect to and the target line to ask for.
struct Address {
    bool tls = false;
    std::string host;  // without the brackets of an IPv6 literal
    int port = 0;
    std::string target;  // path and query, never empty
};

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// The target as it goes on the request line: spaces and bytes beyond ASCII are percent-encoded,
// control characters make the address unusable.
std::optional<std::string> requestTarget(const std::string& raw) {
    std::string out = raw.empty() || raw[0] == '?' ? "/" : "";
    for (const char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return std::nullopt;
        if (c == ' ' || c >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}

// Splits an http or https URL; anything else (another scheme, credentials in the address, a bad
// port, control characters) is refused.
std::optional<Address> parseUrl(const std::string& url) {
    Address a;
    size_t pos = 0;
    if (startsWithNoCase(url, "http://")) {
        pos = 7;
    } else if (startsWithNoCase(url, "https://")) {
        a.tls = true;
        pos = 8;
    } else {
        return std::nullopt;
    }
    const size_t end = url.find_first_of("/?#", pos);
    const std::string authority = url.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (authority.find('@') != std::string::npos) return std::nullopt;
    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        a.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            portText = authority.substr(close + 2);
        }
    } else {
        const size_t colon = authority.find(':');
        a.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (a.host.empty()) return std::nullopt;
    for (const char ch : a.host) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return std::nullopt;
    }
    a.port = a.tls ? 443 : 80;
    if (!portText.empty()) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), digit)) return std::nullopt;
        a.port = std::stoi(portText);
        if (a.port < 1 || a.port > 65535) return std::nullopt;
    }
    std::string rest = end == std::string::npos ? "" : url.substr(end);
    rest = rest.substr(0, rest.find('#'));
    auto target = requestTarget(rest);
    if (!target) return std::nullopt;
    a.target = *target;
    return a;
}

std::string origin(const Address& a) {
    const std::string host = a.host.find(':') != std::string::npos ? "[" + a.host + "]" : a.host;
    return std::string(a.tls ? "https://" : "http://") + host + ":" + std::to_string(a.port);
}

// Where a redirect's Location leads from the address that answered it.
std::optional<Address> resolveRedirect(const Address& from, std::string location) {
    while (!location.empty() && std::isspace(static_cast<unsigned char>(location.back()))) location.pop_back();
    while (!location.empty() && std::isspace(static_cast<unsigned char>(location.front()))) location.erase(0, 1);
    if (location.empty()) return std::nullopt;
    const size_t schemeEnd = location.find(':');
    const size_t firstDelimiter = location.find_first_of("/?#");
    if (schemeEnd != std::string::npos && schemeEnd > 0 && schemeEnd < firstDelimiter) return parseUrl(location);
    if (location.rfind("//", 0) == 0) return parseUrl(std::string(from.tls ? "https:" : "http:") + location);
    const std::string path = from.target.substr(0, from.target.find('?'));
    std::string target;
    if (location[0] == '/') {
        target = location;
    } else if (location[0] == '?' || location[0] == '#') {
        target = path + location;
    } else {
        target = path.substr(0, path.rfind('/') + 1) + location;
    }
    return parseUrl(origin(from) + target);
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string acceptedEncodings() {
    std::string list;
#ifdef CPPHTTPLIB_BROTLI_SUPPORT
    list = "br";
#endif
#ifdef CPPHTTPLIB_ZLIB_SUPPORT
    list += list.empty() ? "gzip, deflate" : ", gzip, deflate";
#endif
    return list;
}

// Transfers write to sockets the peer may have closed; the worker threads take the broken pipe as
// an error code instead of the process-wide signal.
void blockBrokenPipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

struct Request {
    Http::RequestId id = 0;
    std::string url;
    Http::CompleteHandler onComplete;
    Http::StatusHandler onStatus;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> expired{false};  // the whole-request time ran out
    SteadyClock::time_point deadline;  // set when a worker takes it up (under the pool's lock)

    // The connection of the hop in progress, so the watchdog can stop it from its own thread.
    std::mutex clientLock;
    httplib::ClientImpl* client = nullptr;

    void attach(httplib::ClientImpl* c) {
        std::lock_guard<std::mutex> g(clientLock);
        client = c;
    }
    void stopTransfer() {
        std::lock_guard<std::mutex> g(clientLock);
        if (client) client->stop();
    }
};

struct Settings {
    std::string caFile;
    long connectMs = Http::kConnectTimeoutMs;
    long totalMs = Http::kTotalTimeoutMs;
};

// How one hop (one request line sent to one host) ended.
struct Hop {
    enum class End { Done, Redirect, Failed, Dropped };
    End end = End::Failed;
    HttpFailure failure = HttpFailure::Transport;
    std::string error;
    std::string location;
};

// The worker pool, and a watchdog thread that stops transfers once cancelled or out of time: a
// transfer waiting on a silent server would otherwise sit in a blocking read. It touches MainQueue
// and sets up OpenSSL on construction so both outlive it at exit.
class Pool {
public:
    static constexpr size_t kWorkers = 4;

    static Pool& instance() {
        static Pool pool;
        return pool;
    }

    Pool() {
        MainQueue::pending();
        OPENSSL_init_ssl(0, nullptr);
    }
    ~Pool() { stop(); }

    Http::RequestId start(const std::string& url, Http::CompleteHandler done, Http::StatusHandler status) {
        auto req = std::make_shared<Request>();
        req->url = url;
        req->onComplete = std::move(done);
        req->onStatus = std::move(status);
        std::lock_guard<std::mutex> g(lock_);
        req->id = ++lastId_;
        active_[req->id] = req;
        jobs_.push_back(req);
        stopping_ = false;
        if (workers_.size() < kWorkers && idle_ == 0) workers_.emplace_back([this] { work(); });
        if (!watchdog_.joinable()) watchdog_ = std::thread([this] { watch(); });
        wake_.notify_one();
        return req->id;
    }

    void cancel(Http::RequestId id) {
        std::lock_guard<std::mutex> g(lock_);
        const auto it = active_.find(id);
        if (it == active_.end()) return;
        it->second->cancelled = true;
        active_.erase(it);
        pokeWatchdog();
    }

    int inFlight() {
        std::lock_guard<std::mutex> g(lock_);
        return int(active_.size());
    }

    // Called on the main thread once a request's callbacks have run (or were dropped).
    void finished(Http::RequestId id) {
        std::lock_guard<std::mutex> g(lock_);
        active_.erase(id);
    }

    void setCaFile(const std::string& path) {
        std::lock_guard<std::mutex> g(lock_);
        settings_.caFile = path;
    }
    void setTimeouts(long connectMs, long totalMs) {
        std::lock_guard<std::mutex> g(lock_);
        settings_.connectMs = connectMs > 0 ? connectMs : Http::kConnectTimeoutMs;
        settings_.totalMs = totalMs > 0 ? totalMs : Http::kTotalTimeoutMs;
    }

    void stop() {
        std::vector<std::thread> workers;
        std::thread watchdog;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
            for (auto& [id, req] : active_) req->cancelled = true;
            active_.clear();
            jobs_.clear();
            workers.swap(workers_);  // each worker leaves idle_ as it found it on the way out
            pokeWatchdog();
        }
        wake_.notify_all();
        for (auto& t : workers) t.join();
        {
            std::lock_guard<std::mutex> g(lock_);
            watchdogQuit_ = true;
            watchdog.swap(watchdog_);
            pokeWatchdog();
        }
        if (watchdog.joinable()) watchdog.join();
        std::lock_guard<std::mutex> g(lock_);
        watchdogQuit_ = false;
    }

private:
    // Under lock_.
    void pokeWatchdog() {
        watchdogPoked_ = true;
        watch_.notify_all();
    }

    void work() {
        blockBrokenPipeSignal();
        for (;;) {
            std::shared_ptr<Request> req;
            Settings s;
            {
                std::unique_lock<std::mutex> g(lock_);
                ++idle_;
                wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (stopping_) return;
                req = jobs_.front();
                jobs_.pop_front();
                if (req->cancelled) continue;
                s = settings_;
                req->deadline = SteadyClock::now() + milliseconds(s.totalMs);
                running_.push_back(req);
                pokeWatchdog();
            }
            perform(req, s);
            std::lock_guard<std::mutex> g(lock_);
            running_.erase(std::find(running_.begin(), running_.end(), req));
        }
    }

    // Stops the transfers of cancelled and overdue requests, until each has ended.
    void watch() {
        blockBrokenPipeSignal();
        std::unique_lock<std::mutex> g(lock_);
        while (!watchdogQuit_) {
            watchdogPoked_ = false;
            const auto now = SteadyClock::now();
            auto wake = now + std::chrono::hours(1);
            std::vector<std::shared_ptr<Request>> toStop;
            for (const auto& req : running_) {
                if (!req->cancelled && now >= req->deadline) req->expired = true;
                if (req->cancelled || req->expired) {
                    toStop.push_back(req);
                    wake = std::min(wake, now + kRestopInterval);
                } else {
                    wake = std::min(wake, req->deadline);
                }
            }
            if (!toStop.empty()) {
                g.unlock();
                for (const auto& req : toStop) req->stopTransfer();
                g.lock();
            }
            watch_.wait_until(g, wake, [this] { return watchdogQuit_ || watchdogPoked_; });
        }
    }

    bool abandoned(const Request& req) const { return req.cancelled || stopping_; }

    // One request line to one host; follows nothing itself.
    Hop fetchOnce(Request& req, const Address& to, const Settings& s, HttpResult& result) {
        Hop hop;
        const auto hopStart = SteadyClock::now();
        const auto remaining = std::chrono::duration_cast<milliseconds>(req.deadline - hopStart);
        if (remaining.count() <= 0) {
            hop.error = "timed out";
            return hop;
        }
        const milliseconds connectTime = std::min(milliseconds(s.connectMs), remaining);

        std::unique_ptr<httplib::ClientImpl> client;
        if (to.tls) {
            client = std::make_unique<httplib::SSLClient>(to.host, to.port);
            if (!s.caFile.empty()) client->set_ca_cert_path(s.caFile);
            client->enable_server_certificate_verification(true);
        } else {
            client = std::make_unique<httplib::ClientImpl>(to.host, to.port);
        }
        client->set_connection_timeout(connectTime);
        client->set_read_timeout(remaining);
        client->set_write_timeout(remaining);
        client->set_keep_alive(false);
        client->set_follow_location(false);
        client->set_url_encode(false);
        client->set_decompress(true);
        httplib::Headers headers;
        if (const std::string encodings = acceptedEncodings(); !encodings.empty())
            headers.emplace("Accept-Encoding", encodings);

        enum class Stop { None, TooLarge, TimedOut, Dropped };
        Stop stopped = Stop::None;
        const auto keepGoing = [&] {
            if (abandoned(req)) stopped = Stop::Dropped;
            else if (req.expired || SteadyClock::now() >= req.deadline) stopped = Stop::TimedOut;
            return stopped == Stop::None;
        };
        const auto onHeaders = [&](const httplib::Response& res) {
            result.status = res.status;
            if (isRedirect(res.status) && res.has_header("Location")) {
                hop.location = res.get_header_value("Location");
                return false;
            }
            if (res.has_header("Content-Length")) {
                const std::string length = res.get_header_value("Content-Length");
                if (std::strtoull(length.c_str(), nullptr, 10) > Http::kMaxReplyBytes) {
                    stopped = Stop::TooLarge;
                    return false;
                }
            }
            return keepGoing();
        };
        const auto onBody = [&](const char* data, size_t size) {
            if (!keepGoing()) return false;
            if (result.body.size() + size > Http::kMaxReplyBytes) {
                stopped = Stop::TooLarge;
                return false;
            }
            result.body.append(data, size);
            return true;
        };

        req.attach(client.get());
        httplib::Result res = abandoned(req) ? httplib::Result(nullptr, httplib::Error::Canceled)
                                             : client->Get(to.target, headers, onHeaders, onBody);
        req.attach(nullptr);

        const httplib::Error code = res.error();
        if (res) result.status = res->status;
        if (abandoned(req) || stopped == Stop::Dropped) {
            hop.end = Hop::End::Dropped;
        } else if (!hop.location.empty()) {
            hop.end = Hop::End::Redirect;
        } else if (stopped == Stop::TooLarge) {
            hop.error = "reply too large";
        } else if (code == httplib::Error::Success) {
            hop.end = Hop::End::Done;
        } else if (stopped == Stop::TimedOut || req.expired || SteadyClock::now() >= req.deadline) {
            hop.error = "timed out";
        } else {
            describeFailure(code, *client, SteadyClock::now() - hopStart >= connectTime, hop);
        }
        return hop;
    }

    static void describeFailure(httplib::Error code, httplib::ClientImpl& client, bool connectTimeUsed, Hop& hop) {
        using httplib::Error;
        hop.failure = HttpFailure::Transport;
        switch (code) {
            case Error::Connection:
                hop.error = "could not connect";
                break;
            case Error::ConnectionTimeout:
                hop.error = "connecting timed out";
                break;
            case Error::Read:
                hop.error = "connection lost while reading the reply";
                break;
            case Error::Write:
                hop.error = "connection lost while sending the request";
                break;
            case Error::Compression:
                hop.error = "reply could not be decoded";
                break;
            case Error::SSLConnection:
                // A handshake that ran out of connect time is a time-out, not a refusal.
                if (connectTimeUsed) {
                    hop.error = "connecting timed out";
                } else {
                    hop.failure = HttpFailure::Security;
                    hop.error = "secure connection failed";
                }
                break;
            case Error::SSLLoadingCerts:
                hop.failure = HttpFailure::Security;
                hop.error = "trusted certificates could not be loaded";
                break;
            case Error::SSLServerVerification: {
                hop.failure = HttpFailure::Security;
                const long verify = static_cast<httplib::SSLClient&>(client).get_openssl_verify_result();
                hop.error = verify != X509_V_OK
                                ? std::string("certificate refused: ") + X509_verify_cert_error_string(verify)
                                : "certificate does not match the host name";
                break;
            }
            default:
                hop.error = "request failed (" + httplib::to_string(code) + ")";
                break;
        }
    }

    void perform(const std::shared_ptr<Request>& req, const Settings& s) {
        HttpResult result;
        std::optional<Address> to = parseUrl(req->url);
        if (!to) {
            result.failure = HttpFailure::Transport;
            result.error = "unsupported address";
        }
        for (int redirects = 0; to;) {
            result.status = 0;
            result.body.clear();
            const Hop hop = fetchOnce(*req, *to, s, result);
            if (hop.end == Hop::End::Dropped) return;
            if (hop.end == Hop::End::Done) {
                if (result.status < 200 || result.status > 299) {
                    result.failure = HttpFailure::Status;
                    result.error = "HTTP status " + std::to_string(result.status);
                }
                break;
            }
            if (hop.end == Hop::End::Redirect) {
                if (++redirects > kMaxRedirects) {
                    result.failure = HttpFailure::Transport;
                    result.error = "too many redirects";
                } else if (!(to = resolveRedirect(*to, hop.location))) {
                    result.failure = HttpFailure::Transport;
                    result.error = "redirect to an unsupported address";
                } else {
                    continue;
                }
            } else {
                result.failure = hop.failure;
                result.error = hop.error;
            }
            result.body.clear();
            break;
        }
        if (abandoned(*req)) return;
        // Both notices go through the queue in this order, so the status always comes first.
        MainQueue::post([req, status = result.status] {
            if (req->cancelled || !req->onStatus) return;
            UncaughtErrors::guard("HTTP status notice", [&] { req->onStatus(status); });
        });
        MainQueue::post([req, result = std::move(result)] {
            if (req->cancelled) return;
            Pool::instance().finished(req->id);
            if (req->onComplete) UncaughtErrors::guard("HTTP completion", [&] { req->onComplete(result); });
        });
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable watch_;
    std::deque<std::shared_ptr<Request>> jobs_;
    std::unordered_map<Http::RequestId, std::shared_ptr<Request>> active_;
    std::vector<std::shared_ptr<Request>> running_;  // taken up by a worker, not yet ended
    std::vector<std::thread> workers_;
    std::thread watchdog_;
    bool watchdogPoked_ = false;
    bool watchdogQuit_ = false;
    size_t idle_ = 0;
    std::atomic<bool> stopping_{false};
    Http::RequestId lastId_ = 0;
    Settings settings_;
};

}  // namespace

Http::RequestId Http::get(const std::string& url, CompleteHandler onComplete, StatusHandler onStatus) {
    return Pool::instance().start(url, std::move(onComplete), std::move(onStatus));
}

void Http::cancel(RequestId id) { Pool::instance().cancel(id); }
int Http::inFlight() { return Pool::instance().inFlight(); }
void Http::setCaFile(const std::string& path) { Pool::instance().setCaFile(path); }
void Http::setTimeouts(long connectMs, long totalMs) { Pool::instance().setTimeouts(connectMs, totalMs); }
void Http::shutdown() { Pool::instance().stop(); }

}  // namespace pf
