/*
 * Runs the registered benchmarks one after another and prints their figures as they come.
 * Registrars fill the list during static initialisation, before main walks it. A std::exception
 * ends only the benchmark that threw it and makes the exit code 1.
 */
#include "Bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

namespace bench {

std::vector<Entry>& registry() {
    // Built on the first call, so registrars in other source files can use it whatever their
    // initialisation order.
    static std::vector<Entry> entries;
    return entries;
}

void report(const std::string& name, double value, const std::string& unit) {
    std::printf("%s: %.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

double percentile(std::vector<double>& samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    // The rank may fall between two samples: 4 samples with p 0.5 give 1.5, halfway from the
    // second to the third.
    const double rank = p * double(samples.size() - 1);
    const size_t lo = size_t(std::floor(rank));
    const size_t hi = std::min(lo + 1, samples.size() - 1);
    return samples[lo] + (samples[hi] - samples[lo]) * (rank - double(lo));
}

}  // namespace bench

// Runs every benchmark, or only those whose name contains the first argument.
int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : nullptr;
    int failed = 0;
    for (auto& e : bench::registry()) {
        if (filter && !std::strstr(e.name.c_str(), filter)) continue;
        try {
            e.run();
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "%s: failed: %s\n", e.name.c_str(), ex.what());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
