#include "game/model/SaveModel.h"

#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/SaveFile.h"
#include "game/model/data/JsonFields.h"
#include "game/model/data/LevelData.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/Clock.h"
#include "engine/Logger.h"

namespace {

std::string settingText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

SaveModel::SaveModel() {
    read();
    if (pid.empty()) {
        isNewPlayer = true;
        savePid(std::to_string(pf::Clock::current().epochMs()));
    }
    updateSavedLevelsSettings();
}

void SaveModel::read() {
    pruneStaleFiles();
    const bool hadSave = pf::AppStorage::exists(FILE_NAME);
    if (hadSave) {
        if (auto doc = readFile(FILE_NAME)) {
            load(*doc);
            return;
        }
    }
    if (!pf::AppStorage::exists(LAST_GOOD_NAME)) {
        if (hadSave) Logger::log("No last good copy of the save file; starting with a new player");
        return;
    }
    if (auto doc = readFile(LAST_GOOD_NAME)) {
        // A write cut off between its two renames leaves only the last good copy: that is no damage.
        Logger::log(std::string(hadSave ? "" : "Save file missing; ") + "loading the last good copy of the save, " +
                    LAST_GOOD_NAME);
        load(*doc);
        return;
    }
    Logger::log("The save file and its last good copy are both damaged; starting with a new player");
}

std::optional<nlohmann::ordered_json> SaveModel::readFile(const char* name) {
    std::optional<std::string> bytes = pf::AppStorage::read(name);
    std::string why = "it cannot be read";
    std::optional<nlohmann::ordered_json> doc;
    if (bytes) doc = SaveFile::decode(*bytes, why);
    if (!doc) setAside(name, why);
    return doc;
}

void SaveModel::setAside(const char* name, const std::string& why) {
    // The damaged file is kept for inspection and never written over.
    const std::string what = name == std::string(FILE_NAME) ? "Save file" : "Last good copy of the save";
    const std::string stamp = std::string(name) + ".damaged-" + std::to_string(pf::Clock::current().epochMs());
    std::string aside = stamp;
    for (int n = 2; pf::AppStorage::exists(aside); ++n) aside = stamp + "-" + std::to_string(n);
    if (pf::AppStorage::rename(name, aside)) {
        Logger::log(what + " damaged (" + why + "); kept as " + aside);
    } else {
        writable_ = false;
        Logger::log(what + " damaged (" + why + ") and could not be set aside; playing without saving");
    }
}

void SaveModel::pruneStaleFiles() {
    const std::string temporary = std::string(FILE_NAME) + ".tmp";
    if (pf::AppStorage::exists(temporary)) pf::AppStorage::remove(temporary);
    size_t kept = 0;
    for (const std::string& name : pf::AppStorage::list(FILE_NAME)) {
        if (name.find(".damaged-") == std::string::npos) continue;
        if (++kept <= KEEP_SET_ASIDE) continue;
        if (pf::AppStorage::remove(name)) Logger::log("Removed the old set-aside save " + name);
    }
}

void SaveModel::load(const nlohmann::ordered_json& doc) {
    auto puzzles = doc.find("savedPuzzles");
    if (puzzles != doc.end() && puzzles->is_array()) {
        // Capped as save() caps it: the newest entries are the last ones, so the first are dropped.
        const size_t count = puzzles->size();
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
    if (pid == "null") pid.clear();

    auto stored = doc.find("settings");
    if (stored != doc.end() && stored->is_object()) {
        for (auto it = stored->begin(); it != stored->end(); ++it) settings[it.key()] = it.value();
    }
    unknownMembers_ = jsonfields::unknownMembers(doc, {"savedPuzzles", "pid", "settings"});
}

void SaveModel::setItem(const std::string& key, const std::string& value) {
    settings[key] = value;
    save();
}

std::string SaveModel::getItem(const std::string& key) const {
    auto it = settings.find(key);
    if (it == settings.end()) return "";
    return settingText(*it);
}

nlohmann::ordered_json SaveModel::toJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    nlohmann::ordered_json puzzles = nlohmann::ordered_json::array();
    for (const auto& data : savedPuzzles) puzzles.push_back(data.toJson());
    doc["savedPuzzles"] = std::move(puzzles);
    doc["pid"] = pid;
    doc["settings"] = settings;
    jsonfields::keepUnknownMembers(doc, unknownMembers_);
    return doc;
}

void SaveModel::save() {
    if (!writable_) return;
    const std::string bytes = SaveFile::encode(toJson());
    if (bytes.empty()) {
        Logger::log("Save file not written: compressing failed");
        return;
    }
    if (!pf::AppStorage::writeAtomic(FILE_NAME, bytes, LAST_GOOD_NAME)) {
        Logger::log("Save file not written; the previous save is kept");
    }
}

void SaveModel::savePid(const std::string& newPid) {
    pid = newPid;
    save();
}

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
            savedPuzzles.erase(it);
            save();
            return;
        }
    }
}

const PuzzleSaveData* SaveModel::getSavedPuzzle(int puzzleId) const {
    for (const auto& entry : savedPuzzles) {
        if (entry.puzzleId == puzzleId) return &entry;
    }
    return nullptr;
}

void SaveModel::updateSavedLevelsSettings() {
    Model* root = Model::instance;
    if (!root || !root->levels || savedLevelsSettingsUpdated) return;
    savedLevelsSettingsUpdated = true;
    for (const auto& entry : savedPuzzles) {
        LevelData* level = root->levels->getLevel(entry.puzzleId);
        if (!level) continue;
        level->rotateChance = entry.rotation == 1 ? LevelData::ROTATION_CHANCE : 0.0;
        level->availablePieces[0] = entry.piecesAmount;
    }
}
