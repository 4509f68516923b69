/*
 * Pins down the rules of Pool: objects lie in one stack per exact class, push resets them, pop
 * initialises them, and an empty stack builds a new object from the arguments last given to
 * generatePool. Loader counts constructions, resets and inits so that the tests can tell a reused
 * object from a new one. The pool and the construction count are static, so the fixture clears
 * both before each test.
 */
#include "engine/model/pooling/Pool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Loader : IPoolable {
    static int built;
    std::string url;
    int resets = 0;
    int inits = 0;
    Loader() { ++built; }
    explicit Loader(std::string u) : url(std::move(u)) { ++built; }
    // Lets a generatePool call with five arguments compile, so that the refusal can be tested at
    // run time.
    Loader(int, int, int, int, int) { ++built; }
    void resetForPool() override { ++resets; }
    void initFromPool() override { ++inits; }
};
int Loader::built = 0;

struct SpecialLoader : Loader {};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Pool::clearAll();
        Loader::built = 0;
    }
    void TearDown() override { Pool::clearAll(); }
};

TEST_F(PoolTest, PopOfUnknownClassBuildsWithoutArgumentsAndInitialises) {
    auto a = Pool::pop<Loader>();
    EXPECT_EQ(a->url, "");
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(a->resets, 0);
    EXPECT_EQ(Pool::size<Loader>(), 0u);
}

TEST_F(PoolTest, LastInFirstOutAndResetOnPush) {
    auto a = std::make_shared<Loader>(), b = std::make_shared<Loader>(), c = std::make_shared<Loader>();
    Pool::push(a);
    Pool::push(b);
    Pool::push(c);
    EXPECT_EQ(c->resets, 1);
    EXPECT_EQ(Pool::pop<Loader>(), c);
    EXPECT_EQ(Pool::pop<Loader>(), b);
    EXPECT_EQ(Pool::pop<Loader>(), a);
}

TEST_F(PoolTest, ASecondReturnOfAPooledObjectIsRefused) {
    auto a = std::make_shared<Loader>(), b = std::make_shared<Loader>();
    Pool::push(a);
    Pool::push(b);
    // a lies below b here, so the check has to search the whole stack and not just its top. The
    // refusal comes before the reset, which is why resets stays at 1.
    Pool::push(a);
    EXPECT_EQ(Pool::size<Loader>(), 2u);
    EXPECT_EQ(a->resets, 1);
    EXPECT_EQ(Pool::pop<Loader>(), b);
    EXPECT_EQ(Pool::pop<Loader>(), a);
    // Once handed out again it may come back.
    Pool::push(a);
    EXPECT_EQ(Pool::size<Loader>(), 1u);
}

TEST_F(PoolTest, GeneratedPoolUsesStoredArgumentsAlsoWhenRunDry) {
    Pool::generatePool<Loader>(2, std::string("https://cmd/"));
    EXPECT_EQ(Loader::built, 2);
    auto first = Pool::pop<Loader>();
    // Generated objects are reset on their way into the pool, just like returned ones.
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(first->inits, 1);
    // Takes the second and last generated object, so the next pop has to build a third from the
    // stored url.
    Pool::pop<Loader>();
    auto fresh = Pool::pop<Loader>();
    EXPECT_EQ(fresh->url, "https://cmd/");
    EXPECT_EQ(Loader::built, 3);
}

TEST_F(PoolTest, AmountZeroOnlyStoresArgumentsAndSecondGenerateStacksOnTop) {
    Pool::generatePool<Loader>(0, std::string("a"));
    EXPECT_EQ(Pool::size<Loader>(), 0u);
    EXPECT_EQ(Pool::pop<Loader>()->url, "a");

    Pool::generatePool<Loader>(1, std::string("b"));
    Pool::generatePool<Loader>(1, std::string("c"));
    // c lies on top of b. Once both are out, the pool builds from the arguments of the latest
    // call, which gives c again.
    EXPECT_EQ(Pool::pop<Loader>()->url, "c");
    EXPECT_EQ(Pool::pop<Loader>()->url, "b");
    EXPECT_EQ(Pool::pop<Loader>()->url, "c");  // stored arguments were replaced
}

TEST_F(PoolTest, FiveArgumentsAreRefusedAndLaterPopsBuildWithout) {
    EXPECT_THROW(Pool::generatePool<Loader>(2, 1, 2, 3, 4, 5), std::invalid_argument);
    EXPECT_EQ(Pool::size<Loader>(), 0u);
    // The refused call left no arguments behind, so this object comes from the default
    // constructor.
    auto item = Pool::pop<Loader>();
    EXPECT_EQ(item->url, "");
    EXPECT_EQ(item->inits, 1);
}

TEST_F(PoolTest, ObjectsAreFiledByTheirExactClass) {
    // The pointer's type is Loader but the object is a SpecialLoader, and the object's own class
    // decides where it is filed.
    std::shared_ptr<Loader> special = std::make_shared<SpecialLoader>();
    Pool::push(special);
    EXPECT_EQ(Pool::size<Loader>(), 0u);
    EXPECT_EQ(Pool::size<SpecialLoader>(), 1u);
    EXPECT_NE(Pool::pop<Loader>(), special);
    EXPECT_EQ(Pool::pop<SpecialLoader>(), special);
}

}  // namespace
