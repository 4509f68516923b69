#pragma once
// Stand-in for the engine's particle registry while it is not part of the build: the particle
// systems of the loaded ".pex" descriptions, one shared system per name, and the pop, pop-at-target
// and firework calls the shell's views make. The root view fills it once after the main load.
#include <memory>
#include <string>
#include <unordered_map>

namespace pf {
class DisplayObject;
class DisplayObjectContainer;
class ParticleSystem;
}  // namespace pf

class ShellParticles {
public:
    // A new system built from the loaded description of that name, untouchable; null and a log
    // line ("Wrong PS name " + name) when there is none.
    static std::shared_ptr<pf::ParticleSystem> createParticleSystem(const std::string& name);
    // The registered shared system of that name, or null.
    static std::shared_ptr<pf::ParticleSystem> getParticleSystem(const std::string& name);
    static void loadParticleSystemsByPrefix(const std::string& prefix);
    // Adds the registered system to canvas (the stage when null), puts its emitter at (x, y) and
    // runs it for duration seconds.
    static void pop(const std::string& name, double x, double y, double duration = 0.03,
                    pf::DisplayObjectContainer* canvas = nullptr, int canvasChildIndex = -1);
    static void popAtTarget(const std::string& name, const pf::DisplayObject& target, double offsetX = 0,
                            double offsetY = 0, double duration = 0.03);
    static void fireworks(const std::string& name, double centerX, double centerY, double spreadWidth,
                          double spreadHeight, double duration, double fireworkTime = 3, int amount = 10);
    static void clear();

private:
    static std::unordered_map<std::string, std::shared_ptr<pf::ParticleSystem>>& registry();
};
