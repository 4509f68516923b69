#pragma once
// The saved state of one piece of a puzzle in progress: where it lay, how it was turned, and
// whether it was joined or in the tray. Part of a PuzzleSaveData.
#include <nlohmann/json.hpp>

struct PieceSaveData {
    int x = 0;
    int y = 0;
    // Quarter turns, 0 to 3.
    int rotation = 0;
    bool connected = false;
    bool inTray = false;

    // Fills the record from a parsed piece object; missing members keep their defaults.
    void parse(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json toJson() const;

    // Members a newer version wrote, given back by toJson.
    nlohmann::ordered_json unknown = nlohmann::ordered_json::object();
};
