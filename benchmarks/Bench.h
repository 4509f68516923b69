#pragma once
// A tiny benchmark harness: each benchmark registers itself with FW_BENCH and prints its figures
// through report(), one `name: value unit` line each. Nothing here fails on time.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Entry {
    std::string name;
    std::function<void()> run;
};

std::vector<Entry>& registry();

struct Registrar {
    Registrar(const char* name, std::function<void()> fn) { registry().push_back({name, std::move(fn)}); }
};

// Prints one figure line.
void report(const std::string& name, double value, const std::string& unit);

// Median and 99th percentile of a sample set (the set is sorted in place).
double percentile(std::vector<double>& samples, double p);

// Wall time in milliseconds since an arbitrary start; benchmarks only.
inline double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace bench

#define FW_BENCH_CAT2(a, b) a##b
#define FW_BENCH_CAT(a, b) FW_BENCH_CAT2(a, b)
#define FW_BENCH(name)                                                                   \
    static void FW_BENCH_CAT(fw_bench_fn_, __LINE__)();                                  \
    static bench::Registrar FW_BENCH_CAT(fw_bench_reg_, __LINE__)(name, &FW_BENCH_CAT(fw_bench_fn_, __LINE__)); \
    static void FW_BENCH_CAT(fw_bench_fn_, __LINE__)()
