// fw_picbake: generates puzzle pictures as 720 by 1080 JPEG files.
//   fw_picbake <outDir> <first> <last>   writes <outDir>/<n>.jpg for n in first..last
#include "ImageFiles.h"
#include "Scenes.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fw_picbake <outDir> <first> <last>\n");
        return 2;
    }
    std::string dir = argv[1];
    int first = std::atoi(argv[2]), last = std::atoi(argv[3]);
    if (first < 1 || last < first) {
        std::fprintf(stderr, "fw_picbake: bad range %s..%s\n", argv[2], argv[3]);
        return 2;
    }
    std::atomic<int> next{first};
    std::atomic<bool> failed{false};
    // hardware_concurrency may return 0, so the outer max keeps at least one worker; the inner min
    // avoids idle ones, so three pictures on eight cores start three threads.
    unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), unsigned(last - first + 1)));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // next++ hands out the old value atomically, so no two workers draw the same number,
            // and each worker stops at its first number past last.
            for (int n; (n = next++) <= last;) {
                // An exception leaving a thread function would end the whole process, so it is
                // caught per picture and the worker moves on.
                try {
                    bake::Canvas canvas(pictures::kWidth, pictures::kHeight);
                    pictures::drawPicture(canvas, n);
                    bake::writeJpeg(canvas, dir + "/" + std::to_string(n) + ".jpg", 88);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "fw_picbake: picture %d: %s\n", n, e.what());
                    failed = true;
                }
            }
        });
    for (auto& th : pool) th.join();
    return failed ? 1 : 0;
}
