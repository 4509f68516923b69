// Particle descriptions (".pex"), then a fifth of a second of the effect they describe, frame by frame.
#include "FuzzSupport.h"

#include "platform/particles/ParticleConfig.h"
#include "platform/particles/ParticleSimulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    pf::ParticleSimulation simulation(pf::ParticleConfig::fromText(fuzz::text(data, size), "fuzz"));
    simulation.start(1.0);
    for (int frame = 0; frame < 12; ++frame) simulation.advanceTime(1.0 / 60.0);
    return 0;
}
