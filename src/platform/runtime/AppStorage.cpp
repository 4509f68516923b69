/*
 * Stores files under one per-user folder and replaces them either directly or by way of a
 * temporary file. The folder is resolved on first use and kept in a mutex-guarded state with the
 * test hook; path checks a name and joins it to that folder, and the operations on a single name
 * build on it, an empty path meaning failure. writeAtomic follows a fixed order: write the
 * temporary file, sync it, set the old file aside if asked, rename, then sync the folder.
 */
#include "platform/runtime/AppStorage.h"

#include "platform/support/Log.h"
#include "platform/support/RelativePath.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace pf {

namespace fs = std::filesystem;

namespace {
struct State {
    // Guards the fields below. It is not recursive, so code holding it must not call folder or
    // setFolder.
    std::mutex lock;
    std::string folder;
    bool resolved = false;
    std::function<bool()> beforeRename;
};
State& state() {
    static State s;
    return s;
}

std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

bool makeParent(const std::string& full) {
    std::error_code ec;
    // create_directories returns false when the folder already exists, so success is judged by ec
    // and not by the return value.
    fs::create_directories(fs::path(full).parent_path(), ec);
    return !ec;
}

// A write beyond the process's file-size limit would otherwise end the game with SIGXFSZ; ignored,
// it fails with EFBIG and the caller keeps the old file, as on a full disk.
void ignoreFileSizeSignal() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Writes all bytes to an open descriptor, retrying short writes.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A short write moves the start on: if 4 of 10 bytes went out, the next call sends 6 from
        // offset 4.
        done += size_t(n);
    }
    return true;
}
}  // namespace

std::string AppStorage::folder() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (!s.resolved) {
        // Set before SDL is asked, so a failure is logged once and the folder stays empty until
        // setFolder is called.
        s.resolved = true;
        if (char* pref = SDL_GetPrefPath("Fennowick", "Fennowick")) {
            s.folder = withSlash(pref);
            SDL_free(pref);
        } else {
            log(std::string("Application storage is not available: ") + SDL_GetError());
        }
    }
    return s.folder;
}

void AppStorage::setFolder(const std::string& path) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    if (path.empty()) {
        s.resolved = false;
        s.folder.clear();
        return;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    s.folder = withSlash(path);
    s.resolved = true;
}

std::string AppStorage::path(const std::string& name) {
    const auto rel = RelativePath::clean(name);
    if (!rel) {
        log("Application storage refuses the name \"" + name + "\"");
        return "";
    }
    const std::string base = folder();
    if (base.empty()) return "";
    return base + *rel;
}

bool AppStorage::exists(const std::string& name) {
    const std::string full = path(name);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::string> AppStorage::read(const std::string& name) {
    const std::string full = path(name);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        log("Could not read " + name + " from application storage");
        return std::nullopt;
    }
    return buf.str();
}

bool AppStorage::write(const std::string& name, const std::string& bytes) {
    const std::string full = path(name);
    if (full.empty() || !makeParent(full)) {
        log("Could not write " + name + " to application storage");
        return false;
    }
    ignoreFileSizeSignal();
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested
    // afterwards for that reason. A failed open also leaves it in a failed state.
    out.close();
    if (!out) {
        log("Could not write " + name + " to application storage");
        return false;
    }
    return true;
}

bool AppStorage::writeAtomic(const std::string& name, const std::string& bytes, const std::string& keepPreviousAs) {
    const std::string full = path(name);
    const std::string previous = keepPreviousAs.empty() ? "" : path(keepPreviousAs);
    // A backup name that path refuses stops the write here, before the old file is touched.
    if (full.empty() || !makeParent(full) || (!keepPreviousAs.empty() && previous.empty())) {
        log("Could not write " + name + " to application storage");
        return false;
    }
    ignoreFileSizeSignal();
    const std::string temp = full + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("Could not write " + name + ": " + std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename; otherwise a power loss could leave the new
    // name on incomplete content.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept because close may change errno before the log line uses it.
    const int writeErr = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        log("Could not write " + name + ": " + std::strerror(writeErr));
        ::unlink(temp.c_str());
        return false;
    }
    // The hook is copied under the lock and called outside it, so it may itself use AppStorage
    // without a deadlock.
    std::function<bool()> hook;
    {
        std::lock_guard<std::mutex> g(state().lock);
        hook = state().beforeRename;
    }
    if (hook && hook()) {
        log("Write of " + name + " stopped before its rename; the old file stays");
        ::unlink(temp.c_str());
        return false;
    }
    std::error_code ec;
    // On a first write there is no old file, and this rename is skipped instead of failing.
    if (!previous.empty() && fs::is_regular_file(full, ec) && ::rename(full.c_str(), previous.c_str()) != 0) {
        log("Could not keep the previous " + name + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // rename swaps the name in one step, so opening it gives a complete file, not a partly written
    // one.
    if (::rename(temp.c_str(), full.c_str()) != 0) {
        log("Could not replace " + name + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is made durable by syncing the folder.
    const int dir = ::open(fs::path(full).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place, so trouble with the folder's sync does not turn the
    // result into false.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AppStorage::remove(const std::string& name) {
    const std::string full = path(name);
    std::error_code ec;
    return !full.empty() && fs::remove(full, ec);
}

bool AppStorage::rename(const std::string& from, const std::string& to) {
    const std::string a = path(from);
    const std::string b = path(to);
    if (a.empty() || b.empty() || !makeParent(b)) return false;
    if (::rename(a.c_str(), b.c_str()) != 0) {
        log("Could not rename " + from + " to " + to + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::vector<std::string> AppStorage::list(const std::string& prefix) {
    const std::string base = folder();
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code ec;
    if (base.empty()) return {};
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        found.emplace_back(it->last_write_time(entryError), name);
    }
    // Pairs compare by time and then by name, both descending: with equal times "save_2" comes
    // before "save_1".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
    std::vector<std::string> names;
    for (auto& entry : found) names.push_back(std::move(entry.second));
    return names;
}

void AppStorage::setBeforeRenameHook(std::function<bool()> hook) {
    std::lock_guard<std::mutex> g(state().lock);
    state().beforeRename = std::move(hook);
}

}  // namespace pf
