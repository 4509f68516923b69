/*
 * Keeps one shared particle system per name and plays it on request. Loading by prefix fills the
 * registry; pop looks a system up, attaches it, places its emitter and starts it, while
 * popAtTarget and fireworks work out positions and end in pop. Since pop does not build missing
 * systems, a name has to be loaded first, and a second pop of the same name moves and restarts the
 * same system.
 */
#include "game/view/ShellParticles.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/support/Random.h"

#include <cmath>
#include <pugixml.hpp>

// The map is built on the first call, so its use does not depend on the initialisation order of
// statics.
std::unordered_map<std::string, std::shared_ptr<pf::ParticleSystem>>& ShellParticles::registry() {
    static std::unordered_map<std::string, std::shared_ptr<pf::ParticleSystem>> systems;
    return systems;
}

std::shared_ptr<pf::ParticleSystem> ShellParticles::createParticleSystem(const std::string& name) {
    auto xml = GameAssets::assets ? GameAssets::assets->getXml(name) : nullptr;
    if (!xml) {
        Logger::log("Wrong PS name " + name);
        return nullptr;
    }
    pf::ParticleConfig config = pf::ParticleConfig::fromXml(xml->document_element(), name);
    auto texture = GameAssets::texture(pf::AssetManager::nameOf(config.textureName));
    auto system = std::make_shared<pf::ParticleSystem>(config, texture);
    system->setTouchable(false);
    return system;
}

std::shared_ptr<pf::ParticleSystem> ShellParticles::getParticleSystem(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void ShellParticles::loadParticleSystemsByPrefix(const std::string& prefix) {
    if (!GameAssets::assets) return;
    for (const auto& name : GameAssets::assets->getXmlNames(prefix)) {
        // A registered name keeps its system, so loading overlapping prefixes does not replace one
        // that may be on display.
        if (registry().count(name)) continue;
        if (auto system = createParticleSystem(name)) registry()[name] = system;
    }
}

void ShellParticles::pop(const std::string& name, double x, double y, double duration,
                         pf::DisplayObjectContainer* canvas, int canvasChildIndex) {
    auto system = getParticleSystem(name);
    if (!system) {
        Logger::log("[Error] Particle system " + name + " not found!");
        return;
    }
    // Without a canvas the current application's stage is used; with no application running,
    // nothing is played.
    if (!canvas) {
        pf::Application* app = pf::Application::current();
        if (!app) return;
        canvas = &app->stage();
    }
    if (canvasChildIndex >= 0) {
        // The index is capped at the child count: 5 on a canvas with 3 children becomes 3. A
        // negative index appends.
        canvas->addChildAt(system, std::min(canvasChildIndex, canvas->numChildren()));
    } else {
        canvas->addChild(system);
    }
    system->setEmitterPosition(x, y);
    system->start(duration);
}

void ShellParticles::popAtTarget(const std::string& name, const pf::DisplayObject& target, double offsetX,
                                 double offsetY, double duration) {
    // The pivot is mapped to global coordinates because pop, given no canvas, adds the system to
    // the stage.
    const pf::Point p = target.localToGlobal(pf::Point(target.pivotX(), target.pivotY()));
    pop(name, p.x + offsetX, p.y + offsetY, duration);
}

void ShellParticles::fireworks(const std::string& name, double centerX, double centerY, double spreadWidth,
                               double spreadHeight, double duration, double fireworkTime, int amount) {
    for (int i = 0; i < amount; ++i) {
        // Width 100 around centre 300 gives whole steps from 250 to 350.
        const double x = centerX - spreadWidth / 2 + std::round(pf::Random::real(0, spreadWidth));
        const double y = centerY - spreadHeight / 2 + std::round(pf::Random::real(0, spreadHeight));
        // Bursts are spread evenly: a time of 3 with 10 bursts gives delays 0, 0.3 and so on to
        // 2.7. The values are captured by copy because the call runs after this method has
        // returned.
        pf::Juggler::main().delayCall(i * fireworkTime / amount, [name, x, y, duration] { pop(name, x, y, duration); });
    }
}

// Each system leaves its parent first, since dropping the registry's pointer alone would not take
// it off the display.
void ShellParticles::clear() {
    for (auto& [name, system] : registry()) system->removeFromParent();
    registry().clear();
}
