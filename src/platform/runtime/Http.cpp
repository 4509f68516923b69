/*
 * Runs HTTP GET requests on up to four worker threads and delivers their results through
 * MainQueue. start registers a request in active_ and queues it; a worker takes it, performs the
 * transfer with libcurl and posts a status notice and then a completion notice, which removes it
 * from active_. Cancelling sets a flag that the worker, the progress callback and both notices
 * check, so a request can be dropped at each stage. lock_ guards the pool's shared state, while
 * the flags read during a transfer are atomic.
 */
#include "platform/runtime/Http.h"

#include "platform/runtime/MainQueue.h"
#include "platform/runtime/UncaughtErrors.h"
#include "platform/support/Log.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pf {

namespace {

// Shared by the pool, the worker and the posted notices, so it lives until the last of them lets
// go.
struct Request {
    Http::RequestId id = 0;
    std::string url;
    Http::CompleteHandler onComplete;
    Http::StatusHandler onStatus;
    std::atomic<bool> cancelled{false};
};

struct Settings {
    std::string caFile;
    long connectMs = Http::kConnectTimeoutMs;
    long totalMs = Http::kTotalTimeoutMs;
};

// The worker pool. It touches MainQueue on construction so the queue outlives it at exit.
class Pool {
public:
    static constexpr size_t kWorkers = 4;

    static Pool& instance() {
        static Pool pool;
        return pool;
    }

    Pool() {
        MainQueue::pending();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    ~Pool() {
        stop();
        curl_global_cleanup();
    }

    Http::RequestId start(const std::string& url, Http::CompleteHandler done, Http::StatusHandler status) {
        auto req = std::make_shared<Request>();
        req->url = url;
        req->onComplete = std::move(done);
        req->onStatus = std::move(status);
        std::lock_guard<std::mutex> g(lock_);
        req->id = ++lastId_;
        active_[req->id] = req;
        jobs_.push_back(req);
        // Lets the pool work again after a shutdown.
        stopping_ = false;
        // A thread is added only when none is waiting. With four workers busy, a fifth request
        // stays in jobs_ until one is free.
        if (workers_.size() < kWorkers && idle_ == 0) workers_.emplace_back([this] { work(); });
        wake_.notify_one();
        return req->id;
    }

    void cancel(Http::RequestId id) {
        std::lock_guard<std::mutex> g(lock_);
        const auto it = active_.find(id);
        if (it == active_.end()) return;
        // The job stays in jobs_ if no worker has taken it yet; work skips it when its turn comes.
        it->second->cancelled = true;
        active_.erase(it);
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

    Settings settings() {
        std::lock_guard<std::mutex> g(lock_);
        return settings_;
    }
    void setCaFile(const std::string& path) {
        std::lock_guard<std::mutex> g(lock_);
        settings_.caFile = path;
    }
    void setTimeouts(long connectMs, long totalMs) {
        std::lock_guard<std::mutex> g(lock_);
        // Zero or less brings back the default for that value alone: (0, 5000) means the default
        // connect limit and 5000 ms in total.
        settings_.connectMs = connectMs > 0 ? connectMs : Http::kConnectTimeoutMs;
        settings_.totalMs = totalMs > 0 ? totalMs : Http::kTotalTimeoutMs;
    }

    void stop() {
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
            // The flags also silence notices already waiting in MainQueue.
            for (auto& [id, req] : active_) req->cancelled = true;
            active_.clear();
            jobs_.clear();
            workers.swap(workers_);  // each waiting worker takes itself off idle_ on its way out
        }
        wake_.notify_all();
        // Joined without lock_, which the workers need to leave their wait; holding it here would
        // deadlock. A worker must not call stop, since it would join itself.
        for (auto& t : workers) t.join();
    }

    bool stopping() const { return stopping_; }

private:
    void work() {
        for (;;) {
            std::shared_ptr<Request> req;
            {
                std::unique_lock<std::mutex> g(lock_);
                ++idle_;
                wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (stopping_) return;
                req = jobs_.front();
                jobs_.pop_front();
            }
            if (!req->cancelled) perform(req);
        }
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* body = static_cast<std::string*>(user);
        const size_t n = size * count;
        // Returning fewer bytes than were offered makes libcurl end the transfer with
        // CURLE_WRITE_ERROR, which perform reports as a reply too large.
        if (body->size() + n > Http::kMaxReplyBytes) return 0;
        body->append(data, n);
        return n;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        const auto* req = static_cast<const Request*>(user);
        // Nonzero makes libcurl abort, which lets a cancel or a shutdown cut a running transfer
        // short without waiting for its timeout.
        return (req->cancelled || Pool::instance().stopping()) ? 1 : 0;
    }

    static HttpFailure classify(CURLcode code) {
        // Only certificate and TLS errors count as Security; a failed name lookup, a timeout or an
        // oversized reply is Transport.
        switch (code) {
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_SSL_ISSUER_ERROR:
            case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            case CURLE_SSL_INVALIDCERTSTATUS:
            case CURLE_SSL_CRL_BADFILE:
                return HttpFailure::Security;
            default:
                return HttpFailure::Transport;
        }
    }

    void perform(const std::shared_ptr<Request>& req) {
        // A copy, so a change of settings reaches later transfers but not this one.
        const Settings s = settings();
        HttpResult result;
        char errorText[CURL_ERROR_SIZE] = {0};
        CURL* curl = curl_easy_init();
        if (!curl) {
            result.failure = HttpFailure::Transport;
            result.error = "the HTTP client could not be created";
        } else {
            curl_easy_setopt(curl, CURLOPT_URL, req->url.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!s.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, s.connectMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, s.totalMs);
            // Refuses a reply whose announced size is over the limit; onBody counts what arrives
            // and so covers one that announces none.
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Http::kMaxReplyBytes));
            curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Pool::onBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
            // Progress calls are off by default; without this line onProgress would not run.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Pool::onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, req.get());
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
            const CURLcode code = curl_easy_perform(curl);
            // Stays 0 when no reply came, so the status notice can carry 0 as well.
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            result.status = int(status);
            if (code != CURLE_OK) {
                result.failure = classify(code);
                result.error = errorText[0] ? errorText : curl_easy_strerror(code);
                if (code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED) result.error = "reply too large";
                // A partial body is dropped. After an HTTP error such as 404 the body is kept,
                // with failure Status and the text "HTTP status 404".
                result.body.clear();
            } else if (status < 200 || status > 299) {
                result.failure = HttpFailure::Status;
                result.error = "HTTP status " + std::to_string(status);
            }
            curl_easy_cleanup(curl);
        }
        // cancel and stop take the request out of active_ themselves, so nothing is left to tidy
        // up here.
        if (req->cancelled || stopping_) return;
        // Both notices go through the queue in this order, so the status always comes first.
        MainQueue::post([req, status = result.status] {
            if (req->cancelled || !req->onStatus) return;
            UncaughtErrors::guard("HTTP status notice", [&] { req->onStatus(status); });
        });
        MainQueue::post([req, result = std::move(result)] {
            // Checked again because the status handler may have cancelled the request in between.
            if (req->cancelled) return;
            // Done before the handler runs, so inFlight no longer counts this request there and
            // the handler can start another.
            Pool::instance().finished(req->id);
            if (req->onComplete) UncaughtErrors::guard("HTTP completion", [&] { req->onComplete(result); });
        });
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Request>> jobs_;
    std::unordered_map<Http::RequestId, std::shared_ptr<Request>> active_;
    std::vector<std::thread> workers_;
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
