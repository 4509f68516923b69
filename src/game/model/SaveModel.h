#pragma once
// The game's one save file, "jigsawTrindleSaveNew.dat" in the application storage folder: the
// player id, the settings map and up to ten puzzles saved in progress. The model builds it first
// in its start-up; it reads the file once and rewrites the whole file after every change. The
// in-memory state is the truth, the file a copy of it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/data/PuzzleSaveData.h"

class SaveModel {
public:
    static constexpr const char* FILE_NAME = "jigsawTrindleSaveNew.dat";
    static constexpr size_t MAX_SAVED = 10;

    // Reads the save file; creates the player id and writes the file when there is none. A file
    // that cannot be read is set aside and the game starts with a new player's defaults.
    SaveModel();

    std::string pid;
    bool isNewPlayer = false;
    // Setting key to text value, in the order the keys were first set.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    std::vector<PuzzleSaveData> savedPuzzles;
    bool savedLevelsSettingsUpdated = false;

    void setItem(const std::string& key, const std::string& value);
    // The setting's value, or "" when the key was never set.
    std::string getItem(const std::string& key) const;
    void save();
    void savePid(const std::string& newPid);
    void savePuzzle(const PuzzleSaveData& data);
    void puzzleComplete(int puzzleId);
    // The saved entry of the puzzle, or nullptr.
    const PuzzleSaveData* getSavedPuzzle(int puzzleId) const;
    // Gives the catalogue's puzzles the rotation and piece count of their saved entries; runs once,
    // as soon as the catalogue exists.
    void updateSavedLevelsSettings();

    // The whole file as a JSON object, as save() writes it.
    nlohmann::ordered_json toJson() const;

private:
    void read();
    void load(const nlohmann::ordered_json& doc);

    // False when a damaged file could not be set aside: then nothing is written over it.
    bool writable_ = true;
};
