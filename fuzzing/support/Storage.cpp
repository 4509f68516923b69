/*
 * Keeps one temporary storage folder per process, empties it before each input, and passes save
 * bytes through a load and a re-encode.
 */
#include "Storage.h"

#include "game/model/SaveFile.h"
#include "game/model/SaveModel.h"
#include "platform/runtime/AppStorage.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {

void freshStorage() {
    static const std::filesystem::path folder = [] {
        const std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/fw-fuzz-storage-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string.
        const char* made = mkdtemp(pattern.data());
        if (!made) std::abort();
        pf::AppStorage::setFolder(made);
        return std::filesystem::path(made);
    }();
    std::error_code ignored;
    // Only the entries are removed; the folder itself must stay, as the storage is pointed at it
    // just once.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void loadSave(const std::string& bytes) {
    freshStorage();
    if (!pf::AppStorage::write(SaveModel::FILE_NAME, bytes)) std::abort();
    SaveModel save;
    (void)SaveFile::encode(save.toJson());
}

}  // namespace fuzz
