// The save file: its format on disk, the saved-puzzle list, and what happens to a damaged file or
// an interrupted write.
#include <algorithm>
#include <chrono>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <zlib.h>

#include "ModelFixture.h"
#include "game/model/SaveFile.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string zlibOf(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

std::string withLength(uint32_t n, const std::string& text) {
    std::string raw;
    raw.push_back(char(n >> 24));
    raw.push_back(char(n >> 16));
    raw.push_back(char(n >> 8));
    raw.push_back(char(n));
    return raw + text;
}

PuzzleSaveData puzzleOf(int id) {
    PuzzleSaveData data;
    data.puzzleId = id;
    data.piecesAmount = 54;
    data.rotation = 1;
    data.pieceConnections = 12;
    data.gainedPoints = 30;
    data.piecesSaveData.push_back(PieceSaveData{10, -20, 3, true, false});
    data.piecesSaveData.push_back(PieceSaveData{5, 6, 0, false, true});
    return data;
}

}  // namespace

using SaveModelTest = ModelFixture;

TEST_F(SaveModelTest, FirstRunCreatesThePlayerAndTheNextRunReadsItBack) {
    clock->set(5000);
    std::string pid;
    {
        SaveModel saves;
        EXPECT_TRUE(saves.isNewPlayer);
        EXPECT_EQ(saves.pid, std::to_string(clock->epochMs()));
        pid = saves.pid;
        std::string why;
        auto doc = SaveFile::decode(readAll(savePath()), why);
        ASSERT_TRUE(doc) << why;
        EXPECT_EQ(doc->dump(), R"({"savedPuzzles":[],"pid":")" + pid + R"(","settings":{}})");
    }
    SaveModel again;
    EXPECT_FALSE(again.isNewPlayer);
    EXPECT_EQ(again.pid, pid);
}

TEST_F(SaveModelTest, SettingsAndSavedPuzzlesSurviveARoundTrip) {
    {
        SaveModel saves;
        saves.setItem("coins", "180");
        saves.setItem("name", "Zoë 🧩 Łódź");
        saves.savePuzzle(puzzleOf(17));
    }
    SaveModel again;
    EXPECT_EQ(again.getItem("coins"), "180");
    EXPECT_EQ(again.getItem("name"), "Zoë 🧩 Łódź");
    EXPECT_EQ(again.getItem("never set"), "");
    ASSERT_NE(again.getSavedPuzzle(17), nullptr);
    EXPECT_EQ(again.getSavedPuzzle(17)->toJson(), puzzleOf(17).toJson());
    EXPECT_EQ(again.getSavedPuzzle(18), nullptr);
}

TEST_F(SaveModelTest, SavedPuzzleListKeepsTenAndReplacesInPlace) {
    SaveModel saves;
    for (int id = 1; id <= 10; ++id) saves.savePuzzle(puzzleOf(id));
    PuzzleSaveData changed = puzzleOf(4);
    changed.gainedPoints = 99;
    saves.savePuzzle(changed);
    ASSERT_EQ(saves.savedPuzzles.size(), 10u);
    EXPECT_EQ(saves.savedPuzzles[3].gainedPoints, 99);

    saves.savePuzzle(puzzleOf(11));
    ASSERT_EQ(saves.savedPuzzles.size(), 10u);
    EXPECT_EQ(saves.savedPuzzles.front().puzzleId, 2);
    EXPECT_EQ(saves.savedPuzzles.back().puzzleId, 11);

    // Completing a puzzle that is not saved writes nothing.
    std::filesystem::remove(savePath());
    saves.puzzleComplete(1);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    saves.puzzleComplete(2);
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(saves.getSavedPuzzle(2), nullptr);
}

TEST_F(SaveModelTest, APlayerIdOfNullIsReplacedAndTheSettingsStay) {
    writeAll(savePath(), SaveFile::encode(nlohmann::ordered_json::parse(R"({"pid":"null","settings":{"coins":"55"}})")));
    SaveModel saves;
    EXPECT_TRUE(saves.isNewPlayer);
    EXPECT_NE(saves.pid, "null");
    EXPECT_EQ(saves.getItem("coins"), "55");
}

TEST_F(SaveModelTest, ADamagedFileWithoutAGoodCopyIsSetAsideAndANewPlayerStarts) {
    const std::string goodText = R"({"savedPuzzles":[],"pid":"123","settings":{"coins":"500"}})";
    const std::string good = zlibOf(withLength(uint32_t(goodText.size()), goodText));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated file", good.substr(0, good.size() / 2)},
        {"wrong length", zlibOf(withLength(uint32_t(goodText.size() + 5), goodText))},
        {"negative length", zlibOf(withLength(0xFFFFFFF0u, goodText))},
        {"no length", zlibOf("ab")},
        {"broken zlib stream", "this was never compressed"},
        {"broken JSON", zlibOf(withLength(9, R"({"pid":12)"))},
        {"JSON that is no object", zlibOf(withLength(7, "[1,2,3]"))},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        writeAll(savePath(), c.bytes);
        logs.clear();

        SaveModel saves;
        EXPECT_TRUE(saves.isNewPlayer);
        EXPECT_NE(saves.pid, "123");
        EXPECT_EQ(saves.getItem("coins"), "");
        EXPECT_TRUE(logged("Save file damaged"));

        // The damaged bytes are kept beside the new save, untouched.
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
            ++asideCount;
            EXPECT_EQ(readAll(entry.path()), c.bytes);
        }
        EXPECT_EQ(asideCount, 1);
        std::string why;
        EXPECT_TRUE(SaveFile::decode(readAll(savePath()), why)) << why;
    }
}

// Hostile saves that used to crash or exhaust the game at every start are refused when read and set
// aside like any damaged file: a setting nested 100,000 deep, and text that inflates far beyond the
// largest save a real player can have.
TEST_F(SaveModelTest, ASaveTooDeepOrTooLargeIsSetAsideAtLoad) {
    const std::string deep = R"({"pid":"123","settings":{"coins":)" + std::string(100000, '[') +
                             std::string(100000, ']') + "}}";
    const std::string padded = R"({"pid":"123","settings":{"coins":"500","pad":")" + std::string(4u << 20, ' ') + "\"}}";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"a setting nested 100,000 deep", deep}, {"4 MB of text", padded}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        writeAll(savePath(), zlibOf(withLength(uint32_t(c.text.size()), c.text)));
        logs.clear();
        SaveModel saves;
        EXPECT_NE(saves.pid, "123");
        EXPECT_EQ(saves.getItem("coins"), "");
        EXPECT_TRUE(logged("Save file damaged"));
        bool aside = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            aside = aside || entry.path().filename().string().find(".damaged-") != std::string::npos;
        EXPECT_TRUE(aside);
    }
}

// Saved puzzles are capped when read as when saved: the newest ten (the last ones) are kept.
TEST_F(SaveModelTest, SavedPuzzlesAreCappedAtLoadKeepingTheNewest) {
    nlohmann::ordered_json doc = {{"pid", "7"}, {"settings", nlohmann::ordered_json::object()}};
    doc["savedPuzzles"] = nlohmann::ordered_json::array();
    for (int id = 1; id <= 1000; ++id) doc["savedPuzzles"].push_back(puzzleOf(id).toJson());
    for (int i = 0; i < 20000; ++i) doc["savedPuzzles"].push_back(nlohmann::ordered_json::object());
    for (int id = 9991; id <= 10000; ++id) doc["savedPuzzles"].push_back(puzzleOf(id).toJson());
    writeAll(savePath(), SaveFile::encode(doc));
    SaveModel saves;
    EXPECT_EQ(saves.pid, "7");
    ASSERT_EQ(saves.savedPuzzles.size(), SaveModel::MAX_SAVED);
    EXPECT_EQ(saves.savedPuzzles.front().puzzleId, 9991);
    EXPECT_EQ(saves.savedPuzzles.back().puzzleId, 10000);
    EXPECT_TRUE(logged("the oldest 21000 are dropped"));
}

namespace {
std::string saveOf(const std::string& pid, int coins) {
    return SaveFile::encode(nlohmann::ordered_json{
        {"savedPuzzles", nlohmann::ordered_json::array()}, {"pid", pid}, {"settings", {{"coins", std::to_string(coins)}}}});
}
int setAsideCount(const std::filesystem::path& folder, const std::string& prefix) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        n += entry.path().filename().string().rfind(prefix + ".damaged-", 0) == 0;
    }
    return n;
}
}  // namespace

TEST_F(SaveModelTest, EachWriteKeepsThePreviousSaveAsTheLastGoodCopy) {
    const auto lastGood = folder / SaveModel::LAST_GOOD_NAME;
    SaveModel saves;
    EXPECT_FALSE(std::filesystem::exists(lastGood));  // the first write had nothing to keep
    saves.setItem("coins", "180");
    saves.setItem("coins", "170");
    std::string why;
    auto current = SaveFile::decode(readAll(savePath()), why);
    auto previous = SaveFile::decode(readAll(lastGood), why);
    ASSERT_TRUE(current && previous) << why;
    EXPECT_EQ((*current)["settings"]["coins"], "170");
    EXPECT_EQ((*previous)["settings"]["coins"], "180");
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(SaveModel::FILE_NAME) + ".tmp")));
}

TEST_F(SaveModelTest, ADamagedSaveFallsBackToItsLastGoodCopy) {
    const auto lastGood = folder / SaveModel::LAST_GOOD_NAME;
    const std::string damaged = "not a zlib stream";
    const struct {
        const char* what;
        std::optional<std::string> save;
        std::string copy;
        bool restored;
    } cases[] = {
        {"damaged save, good copy", damaged, saveOf("123", 345), true},
        {"save missing after a cut-off write, good copy", std::nullopt, saveOf("123", 345), true},
        {"both damaged", damaged, "also damaged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        if (c.save) writeAll(savePath(), *c.save);
        writeAll(lastGood, c.copy);
        logs.clear();
        {
            SaveModel saves;
            EXPECT_EQ(saves.isNewPlayer, !c.restored);
            EXPECT_EQ(saves.pid == "123", c.restored);
            EXPECT_EQ(saves.getItem("coins"), c.restored ? "345" : "");
            EXPECT_EQ(logged("loading the last good copy"), c.restored);
            EXPECT_EQ(logged("both damaged"), !c.restored);
            // Every damaged file is kept aside, untouched.
            EXPECT_EQ(setAsideCount(folder, SaveModel::FILE_NAME), c.save ? 1 : 0);
            EXPECT_EQ(setAsideCount(folder, SaveModel::LAST_GOOD_NAME), c.restored ? 0 : 1);
            if (c.restored) saves.setItem("coins", "346");
        }
        // The game goes on saving, and the next start reads what it saved.
        SaveModel again;
        EXPECT_FALSE(again.isNewPlayer);
        EXPECT_EQ(again.getItem("coins"), c.restored ? "346" : "");
    }
}

TEST_F(SaveModelTest, WhatANewerVersionWroteSurvivesARewrite) {
    const auto written = nlohmann::ordered_json::parse(R"({
        "savedPuzzles": [{"puzzleId": 7, "piecesAmount": 54, "timer": 93,
                          "piecesSaveData": [{"x": 1, "y": 2, "layer": 4}]}],
        "pid": "123",
        "settings": {"coins": "80", "volume": 0.5, "friends": ["ana", "bo"], "flags": {"dark": true}},
        "achievements": {"firstPuzzle": true}
    })");
    writeAll(savePath(), SaveFile::encode(written));
    {
        SaveModel saves;
        EXPECT_EQ(saves.getItem("volume"), "0.5");
        saves.setItem("coins", "60");
    }
    std::string why;
    auto doc = SaveFile::decode(readAll(savePath()), why);
    ASSERT_TRUE(doc) << why;
    EXPECT_EQ((*doc)["achievements"], written["achievements"]);
    EXPECT_EQ((*doc)["settings"]["coins"], "60");
    for (const char* key : {"volume", "friends", "flags"}) EXPECT_EQ((*doc)["settings"][key], written["settings"][key]) << key;
    EXPECT_EQ((*doc)["savedPuzzles"][0]["timer"], 93);
    EXPECT_EQ((*doc)["savedPuzzles"][0]["piecesSaveData"][0]["layer"], 4);
    EXPECT_EQ((*doc)["savedPuzzles"][0]["piecesSaveData"][0]["x"], 1);
}

TEST_F(SaveModelTest, StaleTemporaryAndOldSetAsideFilesAreRemovedAtStart) {
    writeAll(savePath(), saveOf("123", 10));
    const std::string name = SaveModel::FILE_NAME;
    writeAll(folder / (name + ".tmp"), "half of a write cut off by a crash");
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 6; ++i) {
        const auto path = folder / (name + ".damaged-" + std::to_string(1000 + i));
        writeAll(path, "old damage");
        std::filesystem::last_write_time(path, now - std::chrono::hours(6 - i));
    }
    SaveModel saves;
    EXPECT_EQ(saves.getItem("coins"), "10");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{name, name + ".damaged-1003", name + ".damaged-1004", name + ".damaged-1005"}));
}

TEST_F(SaveModelTest, AWriteOverTheFileSizeLimitFailsAsOnAFullDiskAndTheOldSaveStays) {
    { SaveModel saves; saves.setItem("coins", "180"); }
    const std::string before = readAll(savePath());
    // In a child, so the limit binds no other test: a big setting pushes the file past 4 KB.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveModel saves;
        std::string noise;
        for (int i = 0; i < 20000; ++i) noise += char('a' + (i * 7919) % 26) + std::to_string(i);
        saves.setItem("noise", noise);
        ::_exit(logged("Save file not written") ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readAll(savePath()), before);
    SaveModel again;
    EXPECT_EQ(again.getItem("coins"), "180");
}

TEST_F(SaveModelTest, AWriteInterruptedBeforeItsRenameLeavesTheOldSaveReadable) {
    std::string pid;
    {
        SaveModel saves;
        saves.setItem("coins", "180");
        pid = saves.pid;
    }
    const std::string before = readAll(savePath());
    {
        SaveModel saves;
        pf::AppStorage::setBeforeRenameHook([] { return true; });
        saves.setItem("coins", "0");
        EXPECT_EQ(saves.getItem("coins"), "0");
        EXPECT_TRUE(logged("Save file not written"));
        pf::AppStorage::setBeforeRenameHook(nullptr);
    }
    EXPECT_EQ(readAll(savePath()), before);
    SaveModel again;
    EXPECT_FALSE(again.isNewPlayer);
    EXPECT_EQ(again.pid, pid);
    EXPECT_EQ(again.getItem("coins"), "180");
}
