// fw_texbake: draws the game's textures and bakes them into the package.
//   fw_texbake atlas <gameDir>      both atlases with their descriptions, and the five main fonts
//   fw_texbake preloader <gameDir>  the preloader files and the crash picture
#include "Art.h"
#include "AtlasPack.h"
#include "FontBake.h"
#include "ImageFiles.h"
#include "Preloader.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs fn(i) for i in [0, n) on all cores.
template <typename Fn>
void parallelFor(size_t n, Fn fn) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::exception_ptr failure;
    std::mutex failureMutex;
    for (unsigned t = 0; t < std::min<size_t>(cores, n); ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;) {
                try {
                    fn(i);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(failureMutex);
                    failure = std::current_exception();
                }
            }
        });
    for (auto& th : pool) th.join();
    if (failure) std::rethrow_exception(failure);
}

// Art with wide clear borders that the game only ever shows as plain images, so the page keeps just
// its painted part: the piece bevels and shadows (drawn on one shared square canvas), the mascot's
// poses and eyes, the offers' pictures and a few titles and icons. Every page row saved is device
// memory for the whole session.
bool trimmedOnPage(const std::string& name) {
    static const char* const prefixes[] = {"bevel_", "shadow_", "pimbo_"};
    static const char* const names[] = {"logo", "briskoLogo", "levelUpTitle", "popup_complete_starBG",
                                        "levelUpBox_back", "shop_icon_2", "pu_edge_piece_edge", "welcomeOffer",
                                        "specialOffer_bg", "specialOffer_bg3", "daily_title"};
    for (const char* p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

void bakeAtlases(const std::string& gameDir) {
    const std::string dir = gameDir + "/textures/";
    std::vector<art::Drawing> drawings = art::allDrawings();
    std::set<std::string> seen;
    for (auto& d : drawings)
        if (!seen.insert(d.name).second) throw std::runtime_error("texture drawn twice: " + d.name);

    std::vector<fonts::Recipe> specs;
    for (auto& s : fonts::gameFonts())
        if (s.name != "font_preloader") specs.push_back(s);

    std::vector<bake::Canvas> canvases;
    canvases.reserve(drawings.size() + specs.size());
    for (size_t i = 0; i < drawings.size() + specs.size(); ++i) canvases.emplace_back(1, 1);
    std::vector<std::string> descriptors(specs.size());
    parallelFor(canvases.size(), [&](size_t i) {
        if (i < drawings.size()) {
            canvases[i] = art::render(drawings[i]);
        } else {
            const fonts::Recipe& s = specs[i - drawings.size()];
            fonts::Baked f = fonts::bake(s, s.name + ".png");
            canvases[i] = std::move(f.page);
            descriptors[i - drawings.size()] = f.descriptor;
        }
    });

    std::vector<atlas::Item> mainItems, peripheryItems;
    for (size_t i = 0; i < drawings.size(); ++i)
        (drawings[i].page == art::Page::First ? mainItems : peripheryItems)
            .push_back({drawings[i].name, &canvases[i], trimmedOnPage(drawings[i].name)});
    // The two number fonts sit on the second page so that the first stays within 2048 by 2048.
    for (size_t i = 0; i < specs.size(); ++i) {
        bool numbers = specs[i].name.rfind("font_bigNumbers", 0) == 0;
        (numbers ? peripheryItems : mainItems).push_back({specs[i].name, &canvases[drawings.size() + i]});
    }

    struct Out {
        std::vector<atlas::Item>* items;
        std::string base;
    };
    std::vector<Out> pages = {{&mainItems, "textures1_4"}, {&peripheryItems, "textures2_10"}};
    size_t jobs = pages.size() + specs.size();
    parallelFor(jobs, [&](size_t i) {
        if (i < pages.size()) {
            atlas::Page page = atlas::pack(*pages[i].items, pages[i].base + ".png", 2);
            bake::writePng(page.image, dir + pages[i].base + ".png");
            bake::writeText(dir + pages[i].base + ".xml", page.description);
            std::printf("%s: %d by %d, %zu textures\n", pages[i].base.c_str(), page.image.width(),
                        page.image.height(), pages[i].items->size());
        } else {
            size_t f = i - pages.size();
            bake::writePng(canvases[drawings.size() + f], dir + specs[f].name + ".png");
            bake::writeText(dir + specs[f].name + ".fnt", descriptors[f]);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw_texbake atlas|preloader <gameDir>\n");
        return 2;
    }
    std::string mode = argv[1], gameDir = argv[2];
    try {
        if (mode == "atlas") {
            bakeAtlases(gameDir);
        } else if (mode == "preloader") {
            preloader::bakeAll(gameDir);
        } else {
            std::fprintf(stderr, "fw_texbake: unknown mode %s\n", mode.c_str());
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fw_texbake: %s\n", e.what());
        return 1;
    }
    return 0;
}
