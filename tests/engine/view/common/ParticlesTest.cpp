/*
 * Checks the registry of particle systems and the calls that show them. Loading by prefix builds
 * one shared system for each matching description, and a pop moves that system to the requested
 * parent and point instead of creating another. The registry, the asset manager and the log
 * callback are static, so SetUp fills them in order and TearDown empties them. Log lines are
 * collected in the fixture, which lets tests check errors that are reported without being thrown.
 */
#include "engine/view/common/Particles.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/support/Log.h"
#include "platform/support/Random.h"
#include "platform/support/Xml.h"
#include "support/HeadlessStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The descriptions registered in SetUp share this text, so they differ by name only.
const char* kDescription = R"(<particleEmitterConfig>
  <texture name="ps_dot"/>
  <maxParticles value="40"/>
  <particleLifeSpan value="0.2"/>
  <duration value="-1"/>
  <speed value="50"/>
  <startParticleSize value="8"/>
</particleEmitterConfig>)";

struct ParticlesTest : ::testing::Test {
    void SetUp() override {
        pf::setLogQuiet(true);
        Logger::customLogFunction = [this](const std::string& line) { log += line; };
        GameAssets::initAssetManager(1.5);
        // "xps" does not begin with "ps_", so it shows that names are matched from their start.
        // The descriptions must be in the manager before the load call below looks for them.
        for (const char* name : {"ps_pop", "ps_firework", "xps"})
            GameAssets::assets->addXml(name, pf::Xml::parse(kDescription, name));
        Particles::ps.clear();
        Particles::loadParticleSystemsByPrefix("ps_");
    }
    void TearDown() override {
        // A system may still be emitting on the stage at the end of a test, so it is stopped and
        // detached before the registry lets go of it.
        for (auto& [name, system] : Particles::ps) {
            system->stop(true);
            system->removeFromParent();
        }
        Particles::ps.clear();
        // Managers released here rather than at exit, where the platform's registry of managers may
        // already be gone.
        GameAssets::assets.reset();
        GameAssets::thumbLoaders.clear();
        // The callback captures this fixture and writes to its log, so it has to be removed before
        // the fixture is destroyed.
        Logger::customLogFunction = nullptr;
        pf::setLogQuiet(false);
    }
    HeadlessStage hs;
    std::string log;
};

TEST_F(ParticlesTest, RegistersOneUntouchableSystemPerPrefixedDescriptionOnce) {
    ASSERT_EQ(Particles::ps.size(), 2u);
    auto pop = Particles::getParticleSystem("ps_pop");
    ASSERT_TRUE(pop);
    EXPECT_FALSE(pop->touchable());
    EXPECT_FALSE(Particles::getParticleSystem("xps"));
    // Loading the same prefix again keeps the registered object, so pointers obtained earlier stay
    // valid. createParticleSystem, in contrast, returns a separate instance.
    Particles::loadParticleSystemsByPrefix("ps_");
    EXPECT_EQ(Particles::getParticleSystem("ps_pop"), pop);

    auto own = Particles::createParticleSystem("ps_pop");
    EXPECT_NE(own, pop);
    EXPECT_FALSE(own->touchable());
    try {
        // A missing description throws here, while pop with an unknown name only logs an error.
        Particles::createParticleSystem("ps_nope");
        ADD_FAILURE() << "no error for a missing description";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Wrong PS name ps_nope");
    }
}

TEST_F(ParticlesTest, PopsMoveTheOneSystemToTheLatestCanvasAndPoint) {
    auto canvas = std::make_shared<pf::Sprite>();
    hs.stage().addChild(canvas);
    // Two children make the bottom index 0 and the top index different places, so the checks can
    // tell them apart.
    canvas->addChild(std::make_shared<pf::Sprite>());
    canvas->addChild(std::make_shared<pf::Sprite>());

    Particles::pop("ps_pop", 10, 20);
    auto system = Particles::getParticleSystem("ps_pop");
    EXPECT_EQ(system->parent(), &hs.stage());
    // The system has one parent at a time: popping it on the canvas takes it off the stage, where
    // the previous pop without a canvas had put it.
    Particles::pop("ps_pop", 300, 400, 0.5, canvas.get(), 0);
    EXPECT_EQ(system->parent(), canvas.get());
    EXPECT_EQ(canvas->getChildIndex(system), 0);
    EXPECT_EQ(hs.stage().getChildIndex(system), -1);
    EXPECT_DOUBLE_EQ(system->emitterX(), 300);
    EXPECT_DOUBLE_EQ(system->emitterY(), 400);
    EXPECT_TRUE(system->isEmitting());
    Particles::pop("ps_pop", 1, 2, 0.5, canvas.get());
    EXPECT_EQ(canvas->getChildIndex(system), canvas->numChildren() - 1);
    // An index past the end is logged and puts the system on top.
    Particles::pop("ps_pop", 1, 2, 0.5, canvas.get(), 9);
    EXPECT_EQ(canvas->getChildIndex(system), canvas->numChildren() - 1);
    EXPECT_NE(log.find("child index 9"), std::string::npos);

    // The canvas goes away; the registered system stays usable for the next pop.
    canvas->removeFromParent();
    canvas.reset();
    hs.advance(0.2);
    Particles::pop("ps_pop", 5, 6);
    EXPECT_EQ(system->parent(), &hs.stage());
    hs.advance(0.2);
}

TEST_F(ParticlesTest, AnUnknownNameIsLoggedAndDoesNothing) {
    Particles::pop("ps_nope", 1, 2);
    EXPECT_NE(log.find("[Error] Particle system ps_nope not found!"), std::string::npos);
}

TEST_F(ParticlesTest, PopAtTargetUsesTheWholeStagePointOfThePivot) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->setPosition(100.75, 50.5);
    auto target = std::make_shared<pf::Sprite>();
    target->setPosition(10.6, 20.9);
    target->setPivotX(3);
    target->setPivotY(4);
    holder->addChild(target);
    hs.stage().addChild(holder);
    // The target adds to its holder's position: 100.75 + 10.6 and 50.5 + 20.9. The result is cut
    // to 111 and 71, and the offsets 5 and -7 move the emitter to 116 and 64.
    Particles::popAtTarget("ps_firework", *target, 5, -7);
    auto system = Particles::getParticleSystem("ps_firework");
    // The pivot sits on the target's position: (111.35, 71.4) on the stage.
    EXPECT_DOUBLE_EQ(system->emitterX(), 111 + 5);
    EXPECT_DOUBLE_EQ(system->emitterY(), 71 - 7);
}

TEST_F(ParticlesTest, FireworksSpreadTheirPopsEvenlyOverTheTime) {
    pf::Random::seed(7);
    auto system = Particles::getParticleSystem("ps_firework");
    // With a count of 0 no pop takes place, so the system is never given a parent.
    Particles::fireworks("ps_firework", 360, 640, 0, 0, 0.03, 3, 0);
    EXPECT_FALSE(system->parent());

    std::vector<double> popTimes;
    // NaN differs from every number, so the first check counts the pop that happens at time 0,
    // before the juggler has moved.
    double lastX = NAN, lastY = NAN;
    // The spread is centred on the point: 360 plus or minus 350 gives x from 10 to 710, and 640
    // plus or minus 600 gives y from 40 to 1240. Ten pops over 3 seconds are 0.3 seconds apart.
    Particles::fireworks("ps_firework", 360, 640, 700, 1200, 0.03, 3, 10);
    for (int step = 0; step <= 300; ++step) {
        // A pop is recognised by the emitter having moved. The check comes before the clock
        // advances, so step * 0.01 is the current time.
        if (system->emitterX() != lastX || system->emitterY() != lastY) {
            popTimes.push_back(step * 0.01);
            lastX = system->emitterX();
            lastY = system->emitterY();
            EXPECT_GE(lastX, 10);
            EXPECT_LE(lastX, 710);
            EXPECT_GE(lastY, 40);
            EXPECT_LE(lastY, 1240);
        }
        pf::Juggler::main().advanceTime(0.01);
    }
    ASSERT_EQ(popTimes.size(), 10u);
    // The tolerance is one step of 0.01 seconds plus a little for rounding.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(popTimes[i], 0.3 * i, 0.011) << i;
}

}  // namespace
