#pragma once
// A pooled request loader of the command client: it turns a command's parameters into the one query
// value "data", sends the GET through the platform's HTTP service (on its worker thread, with its
// time-outs and certificate checks) and, back on the frame loop, hands the parsed JSON object to the
// caller or reports the failure. Connect takes loaders from the Pool and each request returns its
// loader there exactly once, when it ends.
#include "engine/model/pooling/IPoolable.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <memory>
#include <string>

class PUrlLoader : public IPoolable, public std::enable_shared_from_this<PUrlLoader> {
public:
    using Callback = std::function<void(const nlohmann::json&)>;
    // Receives a short description of what went wrong (already logged).
    using Failure = std::function<void(const std::string&)>;

    // The name of the status notice, which comes before the completion.
    static const std::string HTTP_RESPONSE_STATUS;

    explicit PUrlLoader(std::string commandsURL);

    // Sends params as the command; callback gets the reply object, onFailure any failure.
    void send(const nlohmann::json& params, Callback callback, Failure onFailure = {});

    void initFromPool() override {}
    void resetForPool() override {}

    // The JSON text of params with "&", "<" and ">" written as HTML entities, which the server
    // expects, then percent-encoded as a whole so no character of it can change the query.
    static std::string encodeData(const nlohmann::json& params);
    static std::string escapeHtml(const std::string& text);
    // The reply body as a JSON object (bounded in size and depth), or nothing (logged) when it is none.
    static std::optional<nlohmann::json> readReply(const std::string& body);

    const std::string& commandsURL() const { return commandsURL_; }
    // Points the loader at another command URL (a loader pooled by an earlier client).
    void setCommandsURL(std::string url) { commandsURL_ = std::move(url); }
    // The URL of the last request this loader sent.
    const std::string& requestUrl() const { return requestUrl_; }

private:
    void onStatus(int status);
    void onComplete(int status, const std::string& body);
    void onError(const std::string& prefix, const std::string& text);
    void finish();

    std::string commandsURL_;
    std::string requestUrl_;
    Callback callbackFunction;
    Failure failureFunction;
};
