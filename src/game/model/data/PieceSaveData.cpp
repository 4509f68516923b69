/*
 * Converts one piece's state to and from JSON, carrying members it does not know through the round
 * trip.
 */
#include "game/model/data/PieceSaveData.h"

#include "game/model/data/JsonFields.h"

void PieceSaveData::parse(const nlohmann::ordered_json& obj) {
    // The current value is the fallback, so defaults survive only when the record is fresh.
    x = jsonfields::readInt(obj, "x", x);
    y = jsonfields::readInt(obj, "y", y);
    rotation = jsonfields::readInt(obj, "rotation", rotation);
    connected = jsonfields::readBool(obj, "connected", connected);
    inTray = jsonfields::readBool(obj, "inTray", inTray);
    unknown = jsonfields::unknownMembers(obj, {"x", "y", "rotation", "connected", "inTray"});
}

nlohmann::ordered_json PieceSaveData::toJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["x"] = x;
    o["y"] = y;
    o["rotation"] = rotation;
    o["connected"] = connected;
    o["inTray"] = inTray;
    // Comes last so that the current fields win over kept members.
    jsonfields::keepUnknownMembers(o, unknown);
    return o;
}
