// Cost of the notice lists that carry every model and view notice: one dispatch to 20 listeners
// (member and lambda ones mixed), and a subscribe and unsubscribe by (object, method) on a signal
// that already holds 50 listeners, as a view does when it is shown and hidden.
#include "Bench.h"

#include "signals/Signal1.h"

#include <memory>
#include <vector>

namespace {
struct Counter {
    long long total = 0;
    void onValue(int v) { total += v; }
};
}  // namespace

FW_BENCH("signals") {
    constexpr int kRounds = 200000;
    Signal1<int> signal;
    std::vector<Counter> counters(10);
    long long lambdaTotal = 0;
    for (auto& c : counters) {
        signal.add(&c, &Counter::onValue);
        signal.add([&lambdaTotal](int v) { lambdaTotal += v; });
    }
    double start = bench::nowMs();
    for (int i = 0; i < kRounds; ++i) signal.dispatch(i & 7);
    bench::report("signals.dispatch20_ns", (bench::nowMs() - start) * 1e6 / kRounds, "ns");

    Signal1<int> busy;
    std::vector<Counter> others(50);
    for (auto& c : others) busy.add(&c, &Counter::onValue);
    Counter view;
    start = bench::nowMs();
    for (int i = 0; i < kRounds; ++i) {
        busy.add(&view, &Counter::onValue);
        busy.remove(&view, &Counter::onValue);
    }
    bench::report("signals.add_remove_of_51_ns", (bench::nowMs() - start) * 1e6 / kRounds, "ns");
    if (lambdaTotal < 0 || view.total < 0) bench::report("signals.unexpected", 1, "");
}
