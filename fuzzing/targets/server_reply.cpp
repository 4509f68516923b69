// Replies of the game server: the body as the command client reads it, then every member read as
// each kind the reply handlers ask for.
#include "FuzzSupport.h"

#include "engine/model/PUrlLoader.h"
#include "platform/support/Json.h"

#include <cstdint>

namespace {
void readAll(const nlohmann::json& value) {
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        (void)pf::Json::get<int>(value, it.key(), 0);
        (void)pf::Json::get<int64_t>(value, it.key(), 0);
        (void)pf::Json::get<double>(value, it.key(), 0.0);
        (void)pf::Json::get<bool>(value, it.key(), false);
        (void)pf::Json::get<std::string>(value, it.key(), "");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::optional<nlohmann::json> reply = PUrlLoader::readReply(fuzz::text(data, size));
    if (!reply) return 0;
    readAll(*reply);
    for (const auto& member : *reply) readAll(member);
    (void)pf::Json::dump(*reply);
    return 0;
}
