#pragma once
// The game's one save file, "jigsawTrindleSaveNew.dat" in the application storage folder: the
// player id, the settings map and up to ten puzzles saved in progress. The model builds it first
// in its start-up; it reads the file once and rewrites the whole file after every change. The
// in-memory state is the truth, the file a copy of it.
//
// Nothing of a good save is lost: every write goes to a temporary file that is flushed and renamed
// over the save, and the save it replaces stays beside it as the last good copy (LAST_GOOD_NAME).
// A save that cannot be read is set aside for inspection and the last good copy is loaded instead;
// only when both are damaged does a new player start. What a newer version wrote that this one
// does not know (members, settings that are not texts) is written back as it was read.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/data/PuzzleSaveData.h"

class SaveModel {
public:
    static constexpr const char* FILE_NAME = "jigsawTrindleSaveNew.dat";
    static constexpr size_t MAX_SAVED = 10;
    static constexpr const char* LAST_GOOD_NAME = "jigsawTrindleSaveNew.dat.bak";
    // Set-aside damaged saves kept for inspection; older ones are removed at start-up.
    static constexpr size_t KEEP_SET_ASIDE = 3;

    // Reads the save file (or its last good copy); creates the player id and writes the file when
    // there is none. Only when neither can be read does the game start with a new player's defaults.
    SaveModel();

    std::string pid;
    bool isNewPlayer = false;
    // Setting key to value, in the order the keys were first set. This version writes only texts;
    // other values come from a newer version and are kept as they are.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    std::vector<PuzzleSaveData> savedPuzzles;
    bool savedLevelsSettingsUpdated = false;

    void setItem(const std::string& key, const std::string& value);
    // The setting's value as text, or "" when the key was never set.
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
    // Decodes a stored save; on failure says why and sets the file aside.
    std::optional<nlohmann::ordered_json> readFile(const char* name);
    void setAside(const char* name, const std::string& why);
    void load(const nlohmann::ordered_json& doc);
    // Removes the temporary file of a write that never finished and set-aside files beyond the
    // newest few.
    static void pruneStaleFiles();

    // Top-level members of the file that this version does not know, written back on every save.
    nlohmann::ordered_json unknownMembers_ = nlohmann::ordered_json::object();

    // False when a damaged file could not be set aside: then nothing is written over it.
    bool writable_ = true;
};
