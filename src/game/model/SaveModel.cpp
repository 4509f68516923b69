/*
 * Loads the save file into memory once, answers from that memory and writes the whole file again
 * after a change. The constructor reads, creates a player id if none was found, then tries to copy
 * the saved entries onto the catalogue. setItem, savePid, savePuzzle and puzzleComplete change the
 * fields and then call save, which encodes the result of toJson. Once writable_ is false, save
 * does nothing and changes last only for the run.
 */
#include "game/model/SaveModel.h"

#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/SaveFile.h"
#include "game/model/data/LevelData.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Clock.h"
#include "engine/Logger.h"

namespace {

// Turns a stored value into text, because getItem answers "" for anything that is not a string:
// the number 5 becomes "5", true becomes "true" and null becomes "".
std::string settingText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

SaveModel::SaveModel() {
    read();
    // Also reached when a file was read but held no usable id; its puzzles and settings are then
    // kept, and savePid writes them back with the new id.
    if (pid.empty()) {
        isNewPlayer = true;
        savePid(std::to_string(pf::Clock::current().epochMs()));
    }
    updateSavedLevelsSettings();
}

void SaveModel::read() {
    if (!pf::AppStorage::exists(FILE_NAME)) return;
    std::optional<std::string> bytes = pf::AppStorage::read(FILE_NAME);
    // This reason stands when the bytes cannot be read at all; a failed decode replaces it.
    std::string why = "it cannot be read";
    std::optional<nlohmann::ordered_json> doc;
    if (bytes) doc = SaveFile::decode(*bytes, why);
    if (doc) {
        load(*doc);
        return;
    }
    // The damaged file is kept for inspection and never written over.
    const std::string aside = std::string(FILE_NAME) + ".damaged-" + std::to_string(pf::Clock::current().epochMs());
    if (pf::AppStorage::rename(FILE_NAME, aside)) {
        Logger::log("Save file damaged (" + why + "); kept as " + aside + ", starting with a new player");
    } else {
        writable_ = false;
        Logger::log("Save file damaged (" + why + ") and could not be set aside; playing without saving");
    }
}

void SaveModel::load(const nlohmann::ordered_json& doc) {
    auto puzzles = doc.find("savedPuzzles");
    if (puzzles != doc.end() && puzzles->is_array()) {
        // Capped as save() caps it: the newest entries are the last ones, so the first are dropped.
        const size_t count = puzzles->size();
        // With 12 entries skip is 2, so indexes 2 to 11 are loaded.
        const size_t skip = count > MAX_SAVED ? count - MAX_SAVED : 0;
        if (skip) Logger::log("Save file lists " + std::to_string(count) + " saved puzzles; the oldest " +
                              std::to_string(skip) + " are dropped");
        for (size_t i = skip; i < count; ++i) {
            PuzzleSaveData data;
            data.parse((*puzzles)[i]);
            savedPuzzles.push_back(std::move(data));
        }
    }
    Logger::log("Saved puzzles - " + std::to_string(savedPuzzles.size()));

    auto id = doc.find("pid");
    if (id != doc.end() && id->is_string()) pid = id->get<std::string>();
    else if (id != doc.end() && id->is_number_integer()) pid = id->dump();
    // The text "null" counts as no id, so the constructor creates a new one.
    if (pid == "null") pid.clear();

    auto stored = doc.find("settings");
    if (stored != doc.end() && stored->is_object()) {
        for (auto it = stored->begin(); it != stored->end(); ++it) settings[it.key()] = settingText(it.value());
    }
}

void SaveModel::setItem(const std::string& key, const std::string& value) {
    settings[key] = value;
    save();
}

std::string SaveModel::getItem(const std::string& key) const {
    auto it = settings.find(key);
    if (it == settings.end() || !it->is_string()) return "";
    return it->get<std::string>();
}

nlohmann::ordered_json SaveModel::toJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    nlohmann::ordered_json puzzles = nlohmann::ordered_json::array();
    for (const auto& data : savedPuzzles) puzzles.push_back(data.toJson());
    doc["savedPuzzles"] = std::move(puzzles);
    doc["pid"] = pid;
    doc["settings"] = settings;
    return doc;
}

void SaveModel::save() {
    if (!writable_) return;
    const std::string bytes = SaveFile::encode(toJson());
    if (bytes.empty()) {
        Logger::log("Save file not written: compressing failed");
        return;
    }
    // A failed write leaves the change in memory, and the next save tries again with the full
    // state.
    if (!pf::AppStorage::writeAtomic(FILE_NAME, bytes)) {
        Logger::log("Save file not written; the previous save is kept");
    }
}

void SaveModel::savePid(const std::string& newPid) {
    pid = newPid;
    save();
}

// A replaced entry keeps its place in the list. A new one goes to the end, and an eleventh pushes
// out the first.
void SaveModel::savePuzzle(const PuzzleSaveData& data) {
    bool replaced = false;
    for (auto& entry : savedPuzzles) {
        if (entry.puzzleId == data.puzzleId) {
            entry = data;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        savedPuzzles.push_back(data);
        if (savedPuzzles.size() > MAX_SAVED) savedPuzzles.erase(savedPuzzles.begin());
    }
    save();
}

void SaveModel::puzzleComplete(int puzzleId) {
    for (auto it = savedPuzzles.begin(); it != savedPuzzles.end(); ++it) {
        if (it->puzzleId == puzzleId) {
            // The erase invalidates the iterator, so the loop must be left right after it. A
            // puzzle without an entry causes no write.
            savedPuzzles.erase(it);
            save();
            return;
        }
    }
}

// The pointer leads into savedPuzzles, so do not keep it across savePuzzle or puzzleComplete,
// which can move or remove entries.
const PuzzleSaveData* SaveModel::getSavedPuzzle(int puzzleId) const {
    for (const auto& entry : savedPuzzles) {
        if (entry.puzzleId == puzzleId) return &entry;
    }
    return nullptr;
}

void SaveModel::updateSavedLevelsSettings() {
    Model* root = Model::instance;
    // Returning before the flag is set keeps the single run available for a later call, once the
    // catalogue exists.
    if (!root || !root->levels || savedLevelsSettingsUpdated) return;
    savedLevelsSettingsUpdated = true;
    for (const auto& entry : savedPuzzles) {
        LevelData* level = root->levels->getLevel(entry.puzzleId);
        if (!level) continue;
        level->rotateChance = entry.rotation == 1 ? LevelData::ROTATION_CHANCE : 0.0;
        level->availablePieces[0] = entry.piecesAmount;
    }
}
