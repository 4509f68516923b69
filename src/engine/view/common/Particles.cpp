/*
 * Builds particle systems from loaded XML and plays the registered ones by name.
 * loadParticleSystemsByPrefix has to run after the assets are loaded and before the first pop,
 * which only looks names up in ps. popAtTarget and fireworks both work out points and leave the
 * rest to pop. As a name has one system, a new pop moves the emitter of the one before.
 */
#include "engine/view/common/Particles.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticleSystem.h"

#include <cmath>
#include <stdexcept>

std::unordered_map<std::string, std::shared_ptr<pf::ParticleSystem>> Particles::ps;

// xmlName finds the description, while label names it in the error and the config; the two differ
// when a system is registered under its short name.
std::shared_ptr<pf::ParticleSystem> Particles::build(const std::string& xmlName, const std::string& label) {
    pf::XmlDocument xml = GameAssets::assets ? GameAssets::assets->getXml(xmlName) : nullptr;
    if (!xml) throw std::runtime_error("Wrong PS name " + label);
    pf::ParticleConfig config = pf::ParticleConfig::fromXml(xml->document_element(), label);
    auto system = std::make_shared<pf::ParticleSystem>(config, GameAssets::texture(config.textureName));
    system->setTouchable(false);
    return system;
}

std::shared_ptr<pf::ParticleSystem> Particles::createParticleSystem(const std::string& name) {
    return build(name, name);
}

void Particles::loadParticleSystemsByPrefix(const std::string& prefix) {
    if (!GameAssets::assets) {
        Logger::log("[Error] Particle systems asked for before the assets were loaded");
        return;
    }
    for (const std::string& xmlName : GameAssets::assets->getXmlNames(prefix)) {
        // Only the part after the last slash becomes the key, so "a/b/star" is registered as
        // "star". Of two paths with the same ending, the first one listed is kept.
        const size_t slash = xmlName.rfind('/');
        const std::string name = slash == std::string::npos ? xmlName : xmlName.substr(slash + 1);
        if (ps.count(name)) continue;
        ps[name] = build(xmlName, name);
    }
}

std::shared_ptr<pf::ParticleSystem> Particles::getParticleSystem(const std::string& name) {
    auto it = ps.find(name);
    return it == ps.end() ? nullptr : it->second;
}

void Particles::pop(const std::string& name, double x, double y, double duration, pf::DisplayObjectContainer* canvas,
                    int canvasChildIndex) {
    auto system = getParticleSystem(name);
    if (!system) {
        Logger::log("[Error] Particle system " + name + " not found!");
        return;
    }
    if (!canvas) {
        pf::Application* app = pf::Application::current();
        if (!app) {
            Logger::log("[Error] Particle system " + name + " popped with no stage to show it");
            return;
        }
        canvas = &app->stage();
    }
    if (canvasChildIndex > -1) {
        // An index past the end (counting the system itself when it is already there) puts it on top.
        const int last = system->parent() == canvas ? canvas->numChildren() - 1 : canvas->numChildren();
        if (canvasChildIndex > last) {
            Logger::log("[Error] Particle system " + name + " popped at child index " + std::to_string(canvasChildIndex) +
                        " of a canvas with " + std::to_string(canvas->numChildren()) + " children; put on top");
            canvasChildIndex = last;
        }
        if (system->parent() == canvas) canvas->setChildIndex(system, canvasChildIndex);
        else canvas->addChildAt(system, canvasChildIndex);
    } else if (system->parent() == canvas) {
        canvas->setChildIndex(system, canvas->numChildren() - 1);
    } else {
        canvas->addChild(system);
    }
    system->setEmitterPosition(x, y);
    system->start(duration);
}

void Particles::popAtTarget(const std::string& name, const pf::DisplayObject& target, int offsetX, int offsetY,
                            double duration, pf::DisplayObjectContainer* canvas, int canvasChildIndex) {
    const pf::Point onStage = target.localToGlobal(pf::Point(target.pivotX(), target.pivotY()));
    // The cut is toward zero, so 10.7 becomes 10 and -10.7 becomes -10. pop reads the result as
    // canvas coordinates, so a canvas passed in should line up with the stage.
    pop(name, std::trunc(onStage.x) + offsetX, std::trunc(onStage.y) + offsetY, duration, canvas, canvasChildIndex);
}

void Particles::fireworks(const std::string& name, double centerX, double centerY, double spreadWidth,
                          double spreadHeight, double duration, double fireworkTime, int amount) {
    // Also keeps the division below from meeting zero. Three seconds and ten pops give a 0.3 s
    // interval, with pops at 0, 0.3 and so on up to 2.7 s.
    if (amount <= 0) return;
    const double interval = fireworkTime / amount;
    for (int i = 0; i < amount; ++i) {
        const double x = centerX - spreadWidth * 0.5 + Tools::random(0, spreadWidth);
        const double y = centerY - spreadHeight * 0.5 + Tools::random(0, spreadHeight);
        if (i == 0) {
            pop(name, x, y, duration);
        } else {
            // The point is fixed now, but the name and the stage are looked up when the delayed
            // call fires.
            pf::Juggler::main().delayCall(interval * i, [name, x, y, duration] { pop(name, x, y, duration); });
        }
    }
}
