#pragma once
// The application's private storage folder, one per user (the save file, the rating prompt's state,
// cached downloads). Names are paths relative to the folder; unsafe names are refused with a log line.
// Tests point the folder at a temporary directory with setFolder before anything reads it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pf {

class AppStorage {
public:
    // The folder, ending in "/": SDL's preference path for the game unless setFolder chose another.
    // Empty when no folder could be had (every operation then fails with a log line).
    static std::string folder();
    // Uses path (created when missing) in place of the preference path; "" goes back to it.
    static void setFolder(const std::string& path);

    // The full path of a stored name, or "" when the name is unsafe.
    static std::string path(const std::string& name);
    static bool exists(const std::string& name);
    // The whole content, or nullopt when the file is missing or unreadable.
    static std::optional<std::string> read(const std::string& name);
    // Replaces the file's content (folders created as needed). False, with a log line, on failure.
    static bool write(const std::string& name, const std::string& bytes);
    // Writes the temporary file name + ".tmp" in the same folder, flushes it to the disk and renames
    // it over the old file, so the old content survives any failure before the rename. With
    // keepPreviousAs, an existing old file is first renamed to that name (replacing it), so the
    // previous content stays beside the new one; a crash between the two renames leaves only that
    // copy. A write past a file-size limit fails like one on a full disk (SIGXFSZ is ignored).
    static bool writeAtomic(const std::string& name, const std::string& bytes, const std::string& keepPreviousAs = "");
    static bool remove(const std::string& name);
    // Renames a stored file (setting an unreadable save aside); the target is replaced.
    static bool rename(const std::string& from, const std::string& to);
    // The files directly in the folder whose names begin with prefix, newest first (by modification
    // time, then by name).
    static std::vector<std::string> list(const std::string& prefix);

    // Test hook: called just before the rename of writeAtomic; returning true makes the write fail
    // there, as a crash or a full disk would. nullptr removes it.
    static void setBeforeRenameHook(std::function<bool()> hook);
};

}  // namespace pf
