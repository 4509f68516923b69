// The save file: its format on disk, the saved-puzzle list, and what happens to a damaged file or
// an interrupted write.
#include <fstream>

#include <zlib.h>

#include "ModelFixture.h"
#include "game/model/SaveFile.h"

namespace {

// Binary mode keeps the bytes exactly as stored, which the comparisons of whole files rely on. A
// file that cannot be opened reads as an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the bytes are on disk before a
// SaveModel is constructed to read them.
void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Compresses without adding a length, so a test can choose what stands before the text.
// compressBound gives the worst-case size, compress then sets size to what it really used, and the
// resize cuts off the unused tail.
std::string zlibOf(const std::string& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

// Puts the length in front as four bytes, highest byte first: 9 becomes 00 00 00 09. The number is
// taken as given and not checked against the text, which lets the damage cases claim a false
// length.
std::string withLength(uint32_t n, const std::string& text) {
    std::string raw;
    raw.push_back(char(n >> 24));
    raw.push_back(char(n >> 16));
    raw.push_back(char(n >> 8));
    raw.push_back(char(n));
    return raw + text;
}

// The two pieces differ in every field, so a round trip that mixes up pieces or loses a flag shows
// in the JSON.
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
        // A new player's id is the clock's time in milliseconds written as text, so the test clock
        // makes it predictable.
        EXPECT_EQ(saves.pid, std::to_string(clock->epochMs()));
        pid = saves.pid;
        std::string why;
        // The file is read while the model is still alive, which shows that the constructor itself
        // writes the new player and does not leave it to a later save. The dump below also fixes
        // the order of the keys.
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
    // The first model is gone by now, so whatever this one knows comes from the file.
    SaveModel again;
    EXPECT_EQ(again.getItem("coins"), "180");
    EXPECT_EQ(again.getItem("name"), "Zoë 🧩 Łódź");
    // A key that was never set reads as an empty string, and a puzzle that was never saved as
    // null; neither is an error.
    EXPECT_EQ(again.getItem("never set"), "");
    ASSERT_NE(again.getSavedPuzzle(17), nullptr);
    EXPECT_EQ(again.getSavedPuzzle(17)->toJson(), puzzleOf(17).toJson());
    EXPECT_EQ(again.getSavedPuzzle(18), nullptr);
}

TEST_F(SaveModelTest, SavedPuzzleListKeepsTenAndReplacesInPlace) {
    SaveModel saves;
    for (int id = 1; id <= 10; ++id) saves.savePuzzle(puzzleOf(id));
    // Puzzle 4 sits at index 3. Saving it again must change that entry without moving it or making
    // the list longer.
    PuzzleSaveData changed = puzzleOf(4);
    changed.gainedPoints = 99;
    saves.savePuzzle(changed);
    ASSERT_EQ(saves.savedPuzzles.size(), 10u);
    EXPECT_EQ(saves.savedPuzzles[3].gainedPoints, 99);

    // An eleventh puzzle pushes out the first entry, puzzle 1, which leaves 2 to 11.
    saves.savePuzzle(puzzleOf(11));
    ASSERT_EQ(saves.savedPuzzles.size(), 10u);
    EXPECT_EQ(saves.savedPuzzles.front().puzzleId, 2);
    EXPECT_EQ(saves.savedPuzzles.back().puzzleId, 11);

    // Completing a puzzle that is not saved writes nothing.
    std::filesystem::remove(savePath());
    // Puzzle 1 was pushed out above, so there is nothing to remove. With the file deleted
    // beforehand, any write would bring it back and be noticed.
    saves.puzzleComplete(1);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    // Puzzle 2 is still in the list, so completing it removes the entry and writes the file anew.
    saves.puzzleComplete(2);
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(saves.getSavedPuzzle(2), nullptr);
}

TEST_F(SaveModelTest, APlayerIdOfNullIsReplacedAndTheSettingsStay) {
    // The id here is the text "null", not a JSON null. It counts as no id, so a new one is given,
    // but the coins stored beside it survive.
    writeAll(savePath(), SaveFile::encode(nlohmann::ordered_json::parse(R"({"pid":"null","settings":{"coins":"55"}})")));
    SaveModel saves;
    EXPECT_TRUE(saves.isNewPlayer);
    EXPECT_NE(saves.pid, "null");
    EXPECT_EQ(saves.getItem("coins"), "55");
}

TEST_F(SaveModelTest, ADamagedFileIsSetAsideAndANewPlayerStarts) {
    const std::string goodText = R"({"savedPuzzles":[],"pid":"123","settings":{"coins":"500"}})";
    const std::string good = zlibOf(withLength(uint32_t(goodText.size()), goodText));
    // Each case breaks one layer. 0xFFFFFFF0 is -16 when read as a signed 32-bit number, and "ab"
    // is shorter than the four length bytes. The two JSON cases carry their true lengths, 9 and 7,
    // so only the content can be refused.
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
        // Files set aside by the previous case would spoil the count of exactly one below, so each
        // case begins with an empty folder. The log is cleared for the same reason.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
        writeAll(savePath(), c.bytes);
        logs.clear();

        SaveModel saves;
        EXPECT_TRUE(saves.isNewPlayer);
        // 123 is the id inside the good text; meeting it here would mean that part of the damaged
        // file had been used.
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
        // The new player's save must itself be readable, or the next start would set it aside too.
        EXPECT_TRUE(SaveFile::decode(readAll(savePath()), why)) << why;
    }
}

// Hostile saves that used to crash or exhaust the game at every start are refused when read and set
// aside like any damaged file: a setting nested 100,000 deep, and text that inflates far beyond the
// largest save a real player can have.
TEST_F(SaveModelTest, ASaveTooDeepOrTooLargeIsSetAsideAtLoad) {
    // The brackets are balanced and the JSON is complete, so depth is the only thing that can be
    // refused.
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
        // The stated length matches the text, so these files cannot be refused for a wrong length.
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
    // The empty objects count towards the cap as well: 1000 + 20000 + 10 entries less the ten kept
    // gives the 21000 in the log line. They stand right before the puzzles to be kept, so a cap
    // that is off by one would show in front().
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
        // Returning true from the hook stops the write just before the rename. It is set after the
        // model is constructed, so only the setItem below meets it.
        pf::AppStorage::setBeforeRenameHook([] { return true; });
        saves.setItem("coins", "0");
        // The failed write is logged but not undone in memory: this model goes on with 0 coins
        // while the file keeps 180.
        EXPECT_EQ(saves.getItem("coins"), "0");
        EXPECT_TRUE(logged("Save file not written"));
        // The hook belongs to AppStorage and not to this model, so left in place it would stop
        // later writes too.
        pf::AppStorage::setBeforeRenameHook(nullptr);
    }
    EXPECT_EQ(readAll(savePath()), before);
    SaveModel again;
    EXPECT_FALSE(again.isNewPlayer);
    EXPECT_EQ(again.pid, pid);
    EXPECT_EQ(again.getItem("coins"), "180");
}
