#pragma once
// Shared measures of the frame benchmarks: finished frames (drawn and waited for, as a display's
// swap waits), the floor of one full-screen layer on the same driver at the same moment, and the
// process's CPU time.
#include <functional>
#include <string>
#include <vector>

namespace pf {
class Application;
}

namespace bench {

// CPU time (user and system) of this process in milliseconds.
double processCpuMs();

// Milliseconds of each of n frames drawn and finished: step runs one frame (it is asked to draw
// even when nothing changed), then the frame is shown and waited for.
std::vector<double> finishedFrames(pf::Application& app, int n, const std::function<void()>& step);

// The same for a stage that shows only one full-screen textured, blended layer: the stage's
// children are hidden while these frames run and shown again after.
std::vector<double> fillFrames(pf::Application& app, int n);

// A scene's finished frames measured between two runs of fill frames, so that both see the same
// load on the machine: reports `<name>.<figure>_p50` and `<name>.layers_equiv`, and first the
// scene's fill (see reportFill).
void reportAgainstFill(pf::Application& app, const std::string& name, const std::string& figure,
                       const std::function<void()>& step);

// The pixels one frame of the scene covers, in full-screen layers (`<name>.fill_layers`, the same on
// every run) and its draw calls unblended of all; with FW_BENCH_FILL=1 also the table of where the
// fill goes (pf::FillLog) on the error output.
void reportFill(pf::Application& app, const std::string& name, const std::function<void()>& step);

}  // namespace bench
