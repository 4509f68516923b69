/*
 * Converts a puzzle in progress to and from JSON, leaving each piece to its own record. The
 * position in the array is what ties a state to its piece, so both directions keep the order.
 */
#include "game/model/data/PuzzleSaveData.h"

#include "game/model/data/JsonFields.h"

void PuzzleSaveData::parse(const nlohmann::ordered_json& obj) {
    puzzleId = jsonfields::readInt(obj, "puzzleId", puzzleId);
    piecesAmount = jsonfields::readInt(obj, "piecesAmount", piecesAmount);
    rotation = jsonfields::readInt(obj, "rotation", rotation);
    pieceConnections = jsonfields::readInt(obj, "pieceConnections", pieceConnections);
    gainedPoints = jsonfields::readInt(obj, "gainedPoints", gainedPoints);
    // Cleared before the early returns, so a reused record never keeps the pieces of an earlier
    // parse.
    piecesSaveData.clear();
    unknown = jsonfields::unknownMembers(obj, {"puzzleId", "piecesAmount", "rotation", "pieceConnections", "gainedPoints", "piecesSaveData"});
    if (!obj.is_object()) return;
    auto it = obj.find("piecesSaveData");
    if (it == obj.end() || !it->is_array()) return;
    for (const auto& element : *it) {
        // An element that is not an object still adds a piece with default values, which keeps the
        // later pieces at their positions.
        PieceSaveData piece;
        piece.parse(element);
        piecesSaveData.push_back(piece);
    }
}

nlohmann::ordered_json PuzzleSaveData::toJson() const {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["puzzleId"] = puzzleId;
    o["piecesAmount"] = piecesAmount;
    o["rotation"] = rotation;
    o["pieceConnections"] = pieceConnections;
    o["gainedPoints"] = gainedPoints;
    nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
    for (const auto& piece : piecesSaveData) pieces.push_back(piece.toJson());
    o["piecesSaveData"] = std::move(pieces);
    jsonfields::keepUnknownMembers(o, unknown);
    return o;
}
