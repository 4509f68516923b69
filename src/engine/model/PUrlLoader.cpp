/*
 * Carries one command from its parameters to its reply: send builds the URL and starts the GET,
 * the result goes to onComplete or onError, and both end in finish. A reply that is not a JSON
 * object counts as a failure, so at most one of the two callbacks runs per request. Both are
 * stored in the loader, which can therefore serve only one request at a time.
 */
#include "engine/model/PUrlLoader.h"

#include "engine/Logger.h"
#include "engine/model/pooling/Pool.h"
#include "platform/runtime/Http.h"
#include "platform/support/Json.h"
#include "platform/support/UrlCoding.h"

const std::string PUrlLoader::HTTP_RESPONSE_STATUS = "httpResponseStatus";

PUrlLoader::PUrlLoader(std::string commandsURL) : commandsURL_(std::move(commandsURL)) {}

std::string PUrlLoader::escapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The text is read once and never rescanned, so the ampersands of added entities are not
        // escaped again: "a<b&c" becomes "a&lt;b&amp;c".
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PUrlLoader::encodeData(const nlohmann::json& params) {
    // Invalid UTF-8 in a text parameter is replaced rather than thrown, so a bad name cannot stop a send.
    const std::string json = params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Escaping has to come before the percent-encoding. In the other order the "&" of an added
    // "&lt;" would stand bare in the URL and end the data value early.
    return pf::UrlCoding::encode(escapeHtml(json));
}

void PUrlLoader::send(const nlohmann::json& params, Callback callback, Failure onFailure) {
    callbackFunction = std::move(callback);
    failureFunction = std::move(onFailure);
    requestUrl_ = commandsURL_ + "?data=" + encodeData(params);
    // Both lambdas hold this pointer, so the loader outlives the request even if its caller lets
    // go of it. The loader must already be owned by a shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    pf::Http::get(
        requestUrl_,
        [self](const pf::HttpResult& result) {
            switch (result.failure) {
                case pf::HttpFailure::None: self->onComplete(result.status, result.body); break;
                case pf::HttpFailure::Security: self->onError("Security Error ! ", result.error); break;
                case pf::HttpFailure::Status:
                    self->onError("IO Error ! ", "HTTP status " + std::to_string(result.status));
                    break;
                case pf::HttpFailure::Transport: self->onError("IO Error ! ", result.error); break;
            }
        },
        [self](int status) { self->onStatus(status); });
}

void PUrlLoader::onStatus(int status) { Logger::log("Http status response " + std::to_string(status)); }

std::optional<nlohmann::json> PUrlLoader::readReply(const std::string& body) {
    std::optional<nlohmann::json> reply = pf::Json::parse(body, "the server's reply");
    // Valid JSON that is an array or a plain value is turned down too, so callers can look up keys
    // without testing the type first.
    if (reply && !reply->is_object()) return std::nullopt;
    return reply;
}

void PUrlLoader::onComplete(int, const std::string& body) {
    const std::optional<nlohmann::json> reply = readReply(body);
    if (!reply) {
        onError("IO Error ! ", "the reply is not a JSON object");
        return;
    }
    // finish clears the stored functions, so the callback is moved to a local beforehand; the
    // reply is a local as well and is unaffected when the loader is reused.
    Callback callback = std::move(callbackFunction);
    finish();
    if (callback) callback(*reply);
}

void PUrlLoader::onError(const std::string& prefix, const std::string& text) {
    Logger::log(prefix + text);
    Failure failure = std::move(failureFunction);
    finish();
    // The caller gets the text alone; the prefix appears only in the log.
    if (failure) failure(text);
}

// Back to the pool before the caller's function runs, so a caller that sends again from its callback
// can reuse this loader.
void PUrlLoader::finish() {
    callbackFunction = nullptr;
    failureFunction = nullptr;
    Pool::push(shared_from_this());
}
