#pragma once
// Turns an analytics track URL back into the event's JSON, as the service reads it.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/support/Base64.h"
#include "platform/support/UrlCoding.h"

inline nlohmann::json decodeTrackUrl(const std::string& url) {
    const std::string key = "/track/?data=";
    const size_t at = url.find(key);
    if (at == std::string::npos) return nullptr;
    const std::string query = url.substr(at + key.size());
    // A query decoder reads "+" as a space: the encoded text must not hold a bare one.
    if (query.find('+') != std::string::npos || query.find('/') != std::string::npos) return nullptr;
    auto base64 = pf::UrlCoding::decode(query);
    if (!base64) return nullptr;
    auto text = pf::Base64::decode(*base64);
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
}
