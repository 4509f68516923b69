#pragma once
// The registry of the game's particle effects: one particle system per loaded description, kept
// under the description's name for the whole run. Views fire an effect by name at a point, at a
// display object or as a timed series over a rectangle; a registered system is one instance that
// each pop moves into its canvas, where it stays until the next pop of that name. Views that want an
// effect of their own build an unregistered one with createParticleSystem.
#include <memory>
#include <string>
#include <unordered_map>

namespace pf {
class DisplayObject;
class DisplayObjectContainer;
class ParticleSystem;
}  // namespace pf

class Particles {
public:
    static std::unordered_map<std::string, std::shared_ptr<pf::ParticleSystem>> ps;

    // Registers a system for every loaded XML whose name begins with prefix, unless one is already
    // registered under that name.
    static void loadParticleSystemsByPrefix(const std::string& prefix);
    // A new, unregistered, untouchable system of the loaded description name; throws
    // std::runtime_error "Wrong PS name " + name when no such description is loaded.
    static std::shared_ptr<pf::ParticleSystem> createParticleSystem(const std::string& name);
    // The registered system, or null.
    static std::shared_ptr<pf::ParticleSystem> getParticleSystem(const std::string& name);

    // Moves the registered system into canvas (the stage when null), on top or at canvasChildIndex
    // when it is above -1, puts its emitter at (x, y) of the canvas and emits for duration seconds.
    static void pop(const std::string& name, double x, double y, double duration = 0.03,
                    pf::DisplayObjectContainer* canvas = nullptr, int canvasChildIndex = -1);
    // pop at the target's pivot point in stage coordinates, cut to whole points, plus the offsets.
    static void popAtTarget(const std::string& name, const pf::DisplayObject& target, int offsetX = 0, int offsetY = 0,
                            double duration = 0.03, pf::DisplayObjectContainer* canvas = nullptr,
                            int canvasChildIndex = -1);
    // Schedules amount pops at random points of the rectangle, one every fireworkTime / amount
    // seconds, the first at once; the points are drawn now.
    static void fireworks(const std::string& name, double centerX, double centerY, double spreadWidth,
                          double spreadHeight, double duration, double fireworkTime = 3, int amount = 10);

private:
    static std::shared_ptr<pf::ParticleSystem> build(const std::string& xmlName, const std::string& label);
};
