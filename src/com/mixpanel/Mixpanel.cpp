/*
 * Turns an analytics event into a tracking URL and hands it to the transport given at
 * construction.
 */
#include "com/mixpanel/Mixpanel.h"

#include "platform/support/Base64.h"
#include "platform/support/UrlCoding.h"

Mixpanel::Mixpanel(std::string token, std::string serviceUrl, Transport transport)
    : token_(std::move(token)), serviceUrl_(std::move(serviceUrl)), transport_(std::move(transport)) {}

std::string Mixpanel::trackUrl(const std::string& event, const nlohmann::json& params) const {
    const nlohmann::json body = {{"event", event}, {"properties", params}};
    // dump throws type_error on text that is not valid UTF-8, and track lets that reach its
    // caller.
    const std::string encoded = pf::Base64::encode(body.dump(), false);
    // The Base64 text holds "+" and "/", which a query would read as a space and a separator.
    return serviceUrl_ + "/track/?data=" + pf::UrlCoding::encode(encoded);
}

void Mixpanel::track(const std::string& event, nlohmann::json params) {
    // Anything but an object becomes an empty one; token and distinct_id then replace members of
    // the same names.
    if (!params.is_object()) params = nlohmann::json::object();
    params["token"] = token_;
    params["distinct_id"] = distinct_id ? nlohmann::json(*distinct_id) : nlohmann::json(nullptr);
    if (transport_) transport_(trackUrl(event, params));
}
