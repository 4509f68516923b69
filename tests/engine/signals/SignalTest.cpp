/*
 * Checks the signal classes: the order in which listeners run, and what happens when the list
 * changes, a listener throws or the signal dies during a dispatch. Most rules for Signal0 are
 * table cases, where a script works on a fresh Scene and returns one trace string per dispatch to
 * compare with the expected ones. Listeners added during a dispatch wait in a pending list that is
 * merged when a dispatch ends, whereas removals take effect at once. Separate tests cover typed
 * arguments, lookup by object and method, and the lifetimes of slots, captures and signal owners.
 */
#include "signals/Signal0.h"
#include "signals/Signal1.h"
#include "signals/Signal1_o.h"
#include "signals/Signal2.h"
#include "signals/Signal3.h"

#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A scene for one case: a signal, a trace of which listener ran, and named listeners that append
// their letter. `run` dispatches and returns the trace of that dispatch.
struct Scene {
    Signal0 signal;
    std::string trace;
    std::function<void()> mark(char c) {
        return [this, c] { trace += c; };
    }
    // The trace is a member as well as the result, so it can still be read when a listener throws
    // and this call never returns.
    std::string run() {
        trace.clear();
        signal.dispatch();
        return trace;
    }
};

struct SignalCase {
    const char* name;
    std::function<std::vector<std::string>(Scene&)> script;
    std::vector<std::string> expected;  // the trace of each dispatch the script ran
};

// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalRules : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalRules, DispatchOrderAndListChanges) {
    Scene scene;
    EXPECT_EQ(GetParam().script(scene), GetParam().expected);
}

// Never added to any signal; its address stands for an unknown listener in a remove call.
void onlyListener() {}

INSTANTIATE_TEST_SUITE_P(
    Signal0, SignalRules,
    ::testing::Values(
        SignalCase{"no_listeners",
                   [](Scene& s) {
                       auto r = s.run();
                       EXPECT_FALSE(s.signal.dispatching());
                       return std::vector<std::string>{r};
                   },
                   {""}},
        SignalCase{"runs_in_order_added",
                   [](Scene& s) {
                       s.signal.add(s.mark('A'));
                       s.signal.add(s.mark('B'));
                       s.signal.add(s.mark('C'));
                       return std::vector<std::string>{s.run()};
                   },
                   {"ABC"}},
        SignalCase{"added_during_dispatch_runs_next_time",
                   [](Scene& s) {
                       // Without this flag A would add another D on each dispatch. The listener
                       // refers to it by reference, so both dispatches must happen before the
                       // script returns.
                       bool added = false;
                       s.signal.add([&s, &added] {
                           s.trace += 'A';
                           if (!added) s.signal.add(s.mark('D'));
                           added = true;
                       });
                       s.signal.add(s.mark('B'));
                       s.signal.add(s.mark('C'));
                       // Elements of a braced list are evaluated from left to right, so the first
                       // string does come from the first dispatch. D was pending then and runs
                       // only in the second.
                       return std::vector<std::string>{s.run(), s.run()};
                   },
                   {"ABC", "ABCD"}},
        SignalCase{"pending_listener_removed_before_it_ran",
                   [](Scene& s) {
                       struct Adder {
                           Scene* s;
                           void x() { s->trace += 'X'; }
                           void y() { s->trace += 'Y'; }
                           void z() { s->trace += 'Z'; }
                       };
                       // The listeners are registered by object address and method, so the object
                       // has to outlive the slots. A static one does, and its scene pointer is set
                       // anew on each run.
                       static Adder adder;
                       adder.s = &s;
                       bool once = true;
                       s.signal.add([&s, &once] {
                           s.trace += 'A';
                           if (!once) return;
                           once = false;
                           s.signal.add(&adder, &Adder::x);
                           s.signal.add(&adder, &Adder::y);
                           s.signal.add(&adder, &Adder::z);
                           // The pending list now holds X, Y, Z, so the node after its head is Y.
                           // This shows that get searches listeners which have not joined the
                           // active list yet.
                           EXPECT_EQ(s.signal.get(&adder, &Adder::y), s.signal.toAddHead()->next());
                           // With a null listener the slot is found by object and method. Y is
                           // taken out of the middle of the pending list, and X and Z must stay
                           // linked: the next trace is AXZ.
                           s.signal.remove(nullptr, &adder, &Adder::y);
                       });
                       return std::vector<std::string>{s.run(), s.run()};
                   },
                   {"A", "AXZ"}},
        SignalCase{"listener_removes_a_later_one",
                   [](Scene& s) {
                       // Captured by reference because C is added after the listener that removes
                       // it; the pointer is filled by the time B runs.
                       SlotPtr c;
                       s.signal.add(s.mark('A'));
                       s.signal.add([&] {
                           s.trace += 'B';
                           s.signal.remove(c);
                       });
                       c = s.signal.add(s.mark('C'));
                       return std::vector<std::string>{s.run(), s.run()};
                   },
                   {"AB", "AB"}},
        SignalCase{"listener_removes_itself",
                   [](Scene& s) {
                       SlotPtr b;
                       s.signal.add(s.mark('A'));
                       b = s.signal.add([&] {
                           s.trace += 'B';
                           // B leaves the list while the walk stands on it. The walk must still
                           // find its way to C, so the first trace is ABC and only the second
                           // lacks B.
                           b->dispose();
                       });
                       s.signal.add(s.mark('C'));
                       return std::vector<std::string>{s.run(), s.run()};
                   },
                   {"ABC", "AC"}},
        SignalCase{"once_listener_runs_once",
                   [](Scene& s) {
                       s.signal.add(s.mark('A'));
                       // The second argument makes the slot a one-time listener, which is gone
                       // before the next dispatch.
                       s.signal.add(s.mark('B'), true);
                       s.signal.add(s.mark('C'));
                       return std::vector<std::string>{s.run(), s.run()};
                   },
                   {"ABC", "AC"}},
        SignalCase{"same_function_twice_then_removed_once",
                   [](Scene& s) {
                       // A lambda converts to a plain function pointer only if it captures
                       // nothing, so the scene is reached through a static. The pointer is what
                       // remove later compares.
                       static Scene* scene;
                       scene = &s;
                       void (*f)() = [] { scene->trace += 'F'; };
                       s.signal.add(f);
                       s.signal.add(s.mark('A'));
                       s.signal.add(f);
                       auto first = s.run();
                       // Takes out one slot, the earliest match: FAF becomes AF. Removing the last
                       // would give FA, and removing both would give A.
                       s.signal.remove(f);
                       return std::vector<std::string>{first, s.run()};
                   },
                   {"FAF", "AF"}},
        SignalCase{"dispose_clears_every_slot",
                   [](Scene& s) {
                       auto a = s.signal.add(s.mark('A'));
                       s.signal.add(s.mark('B'));
                       // Each slot loses its signal and its listener, so disposing a again does
                       // nothing. The signal itself stays usable and accepts C.
                       s.signal.dispose();
                       EXPECT_EQ(a->signal(), nullptr);
                       EXPECT_FALSE(a->hasListener());
                       a->dispose();
                       s.signal.add(s.mark('C'));
                       return std::vector<std::string>{s.run()};
                   },
                   {"C"}},
        SignalCase{"dispose_false_keeps_slots_but_unreachable",
                   [](Scene& s) {
                       auto a = s.signal.add(s.mark('A'));
                       // Empties the signal's list but leaves the slots as they were, still
                       // pointing at the signal. Disposing such a slot must cope with no longer
                       // being in the list, and must not disturb listeners added later.
                       s.signal.dispose(false);
                       EXPECT_EQ(a->signal(), &s.signal);
                       EXPECT_TRUE(a->hasListener());
                       a->dispose();
                       s.signal.add(s.mark('B'));
                       return std::vector<std::string>{s.run()};
                   },
                   {"B"}},
        SignalCase{"dispose_during_dispatch_stops_the_walk",
                   [](Scene& s) {
                       s.signal.add([&] {
                           s.trace += 'A';
                           s.signal.dispose();
                       });
                       s.signal.add(s.mark('B'));
                       auto r = s.run();
                       // Disposing also ends the dispatching state; otherwise a later add would go
                       // to the pending list.
                       EXPECT_FALSE(s.signal.dispatching());
                       return std::vector<std::string>{r, s.run()};
                   },
                   {"A", ""}},
        SignalCase{"reentrant_dispatch_merges_pending_and_outer_walk_reaches_later_adds",
                   [](Scene& s) {
                       int depth = 0;
                       s.signal.add([&] {
                           s.trace += 'A';
                           // The outer call of A sees 0 and the nested one sees 1, so only the
                           // outer call adds listeners and dispatches again. Without this test the
                           // recursion would not end.
                           if (depth++ == 0) {
                               s.signal.add(s.mark('P'));
                               s.signal.dispatch();
                               // The end of the inner dispatch has already cleared the dispatching
                               // state, although the outer walk is still under way.
                               s.signal.add(s.mark('Q'));
                           }
                       });
                       s.signal.add(s.mark('B'));
                       return std::vector<std::string>{s.run()};
                   },
                   // Outer A adds P (pending); the inner walk runs A B and merges P; Q joins the
                   // active list at once, so the outer walk goes on with B, P, Q.
                   {"AABBPQ"}},
        SignalCase{"removing_an_unknown_listener_does_nothing",
                   [](Scene& s) {
                       s.signal.add(s.mark('A'));
                       s.signal.remove(&onlyListener);
                       s.signal.remove(SlotPtr{});
                       return std::vector<std::string>{s.run()};
                   },
                   {"A"}}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(Signal, ThrowingListenerLeavesSignalDispatchingUntilALaterDispatchEnds) {
    Scene s;
    bool fail = true;
    s.signal.add(s.mark('A'));
    s.signal.add([&] {
        if (fail) throw std::runtime_error("boom");
        s.trace += 'T';
    });
    s.signal.add(s.mark('C'));

    // The exception passes through dispatch to the caller and skips the steps that end a dispatch,
    // so C does not run and dispatching() stays true.
    EXPECT_THROW(s.run(), std::runtime_error);
    EXPECT_EQ(s.trace, "A");
    EXPECT_TRUE(s.signal.dispatching());

    s.signal.add(s.mark('L'));  // waits in the pending list
    fail = false;
    // L joins the active list only when this dispatch ends, too late to be part of its trace; the
    // following one gives ATCL.
    EXPECT_EQ(s.run(), "ATC");
    EXPECT_FALSE(s.signal.dispatching());
    EXPECT_EQ(s.run(), "ATCL");
}

// Records the values it receives. onOther stores them negated, so the sign tells which of the two
// methods ran.
struct Listener {
    std::vector<int> seen;
    void onValue(int v) { seen.push_back(v); }
    void onOther(int v) { seen.push_back(-v); }
};

TEST(Signal, MemberListenersAreKeyedByObjectAndMethod) {
    Signal1<int> signal;
    Listener a, b;
    signal.add(&a, &Listener::onValue);
    signal.add(&a, &Listener::onOther);
    signal.add(&b, &Listener::onValue);

    // The object and the method must both match: the other method of a and the same method of b
    // stay registered.
    signal.remove(&a, &Listener::onValue);
    signal.dispatch(3);
    EXPECT_EQ(a.seen, std::vector<int>{-3});
    EXPECT_EQ(b.seen, std::vector<int>{3});
    EXPECT_EQ(signal.get(&a, &Listener::onValue), nullptr);
    EXPECT_NE(signal.get(&b, &Listener::onValue), nullptr);
}

TEST(Signal, TypedSignalsPassTheirValuesInOrder) {
    Signal2<std::string, int> two;
    Signal3<int, int, std::string> three;
    Signal1_o<int> optional;
    SignalWatcher w2(two);
    SignalWatcher w3(three);
    SignalWatcher wo(optional);

    two.dispatch("tex", 7);
    three.dispatch(1, 2, "tip");
    // Dispatching without an argument still calls the listeners, and they receive nullopt.
    optional.dispatch();
    optional.dispatch(5);

    EXPECT_EQ(w2.last(), std::make_tuple(std::string("tex"), 7));
    EXPECT_EQ(w3.last(), std::make_tuple(1, 2, std::string("tip")));
    ASSERT_EQ(wo.count(), 2u);
    EXPECT_EQ(std::get<0>(wo.calls()[0]), std::nullopt);
    EXPECT_EQ(wo.lastValue(), std::optional<int>(5));
}

// A slot is shared, so a caller may hold it after the signal is destroyed. The destructor must cut
// the slot's link back, or the dispose calls below would follow a pointer to a dead signal.
TEST(Signal, SlotOutlivingItsSignalDisposesHarmlessly) {
    SlotPtr slot;
    {
        Signal0 signal;
        slot = signal.add([] {});
    }
    EXPECT_EQ(slot->signal(), nullptr);
    slot->dispose();
    slot->dispose();
    EXPECT_FALSE(slot->hasListener());
}

TEST(Signal, ListenerDisposingItsOwnSlotKeepsItsCapturesUntilItReturns) {
    Signal0 signal;
    SlotPtr slot;
    std::string seen;
    // text lives inside the listener object itself. If disposing the slot destroyed that object at
    // once, the next line would read a dead string, so the dispatch has to keep the listener alive
    // until the call returns.
    slot = signal.add([&, text = std::string("still here")] {
        slot->dispose();
        seen = text;
    });
    signal.dispatch();
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(signal.numListeners(), 0);
}

}  // namespace

namespace {

TEST(Signal, ListenerThatDestroysTheSignalsOwnerEndsTheDispatchSafely) {
    struct Button {
        Signal0 s_click;
    };
    auto button = std::make_unique<Button>();
    int later = 0;
    // The signal is destroyed while its own dispatch is on the stack. After this listener returns,
    // the walk must stop without touching the signal's members again, which is why the second
    // listener never runs.
    button->s_click.add([&] { button.reset(); });
    button->s_click.add([&] { ++later; });
    button->s_click.dispatch();
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(Signal, EmptyListenersAndObjectsAreHarmless) {
    Signal1<int> signal;
    signal.add(TypedSignal<int>::Listener{});
    Listener* nobody = nullptr;
    // A null object is refused with a null slot and adds nothing. The empty listener above does
    // take a slot, so the count ends at 1, and the dispatch has to pass over it without calling
    // it.
    EXPECT_EQ(signal.add(nobody, &Listener::onValue), nullptr);
    signal.dispatch(1);
    EXPECT_EQ(signal.numListeners(), 1);
}

}  // namespace
