#pragma once
// A puzzle saved in progress: which puzzle, with how many pieces, its joints and points, and the
// state of every piece in the board's piece order. The save model keeps up to ten of them.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/data/PieceSaveData.h"

struct PuzzleSaveData {
    int puzzleId = 0;
    int piecesAmount = 0;
    // 1 when the puzzle was played with turned pieces, else 0.
    int rotation = 0;
    int pieceConnections = 0;
    int gainedPoints = 0;
    std::vector<PieceSaveData> piecesSaveData;

    // Fills the record from a parsed saved-puzzle object, one piece record per element of
    // "piecesSaveData" in order; members that are missing or of the wrong kind keep defaults.
    void parse(const nlohmann::ordered_json& obj);
    nlohmann::ordered_json toJson() const;

    // Members a newer version wrote, given back by toJson.
    nlohmann::ordered_json unknown = nlohmann::ordered_json::object();
};
