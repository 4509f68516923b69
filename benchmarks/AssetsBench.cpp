// The asset bake: wall time of a full bake from clean into a temporary folder with the same tools and
// the same parallel batches the build uses, and the size of the baked package the game ships.
#include "Bench.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

double folderMegabytes(const fs::path& dir) {
    double bytes = 0;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) bytes += double(e.file_size());
    return bytes / (1024.0 * 1024.0);
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

}  // namespace

FW_BENCH("assets") {
    const fs::path bin = FW_PACKAGE_DIR;
    // The source tree comes from the build: __FILE__ may be relative to wherever the compiler ran.
    const fs::path sources = fs::path(FW_SOURCE_DIR) / "assets";
    for (const char* tool : {"fw_texbake", "fw_sfxbake", "fw_picbake"})
        if (!fs::exists(bin / tool)) throw std::runtime_error(std::string("bake tool missing: ") + tool);

    const fs::path out = fs::temp_directory_path() / ("fw_bake_" + std::to_string(::getpid()));
    fs::remove_all(out);
    const fs::path game = out / "game";
    fs::create_directories(game / "textures/puzzles/basic");

    std::vector<std::string> jobs = {
        quoted(bin / "fw_texbake") + " atlas " + quoted(game),
        quoted(bin / "fw_texbake") + " preloader " + quoted(game),
        quoted(bin / "fw_sfxbake") + " " + quoted(game / "sound/mp3"),
    };
    for (int first = 1; first <= 194; first += 13)
        jobs.push_back(quoted(bin / "fw_picbake") + " " + quoted(game / "textures/puzzles/basic") + " " +
                       std::to_string(first) + " " + std::to_string(std::min(194, first + 12)));

    const double start = bench::nowMs();
    std::vector<std::thread> running;
    std::vector<int> status(jobs.size(), 0);
    for (size_t i = 0; i < jobs.size(); ++i)
        running.emplace_back([&, i] { status[i] = std::system((jobs[i] + " >/dev/null").c_str()); });
    for (auto& t : running) t.join();
    // The shipped-as-written files are copies.
    fs::copy(sources / "particles", game / "textures/particles", fs::copy_options::recursive);
    fs::create_directories(game / "xml");
    fs::copy(sources / "xml", game / "xml", fs::copy_options::recursive);
    fs::copy_file(sources / "application.xml", game / "application.xml");
    const double seconds = (bench::nowMs() - start) / 1000.0;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (status[i] != 0) throw std::runtime_error("bake step failed: " + jobs[i]);

    bench::report("assets.bake_s", seconds, "s");
    bench::report("assets.package_mb", folderMegabytes(game), "MB");
    fs::remove_all(out);
}
