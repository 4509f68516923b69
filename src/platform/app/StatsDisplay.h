#pragma once
// The developer's window on the frame loop: frames per second, draw calls of the last frame,
// frames drawn since the start, resident memory and the memory held by textures, in a small dark
// box at the top left corner of the design space. The application draws it above the display list
// when asked to (Application::setShowStats). Its glyphs are built in (five pixels high), so it
// needs no font and shows from the first frame.
#include "platform/display/Mesh.h"

#include <cstdint>
#include <string>

namespace pf {

class StatsDisplay : public Mesh {
public:
    struct Figures {
        double framesPerSecond = 0;
        int drawCalls = 0;
        int framesDrawn = 0;
        double memoryMb = 0;
        double textureMb = 0;
    };

    // Counts frames from this moment (milliseconds of the clock) and this count of frames drawn.
    StatsDisplay(int64_t nowMs = 0, int framesDrawn = 0);

    // Half a second after the last refresh, takes the figures of this moment (frames per second
    // over that span, the memory figures read now); answers whether the text changed, so that the
    // display must be drawn again.
    bool refresh(int64_t nowMs, int framesDrawn, int drawCalls);
    static constexpr int64_t kRefreshMs = 500;

    // Shows the figures; answers whether the text changed.
    bool show(const Figures& figures);
    const std::string& text() const { return text_; }

    static std::string textOf(const Figures& figures);
    // Resident memory of this process in MB (0 where the system does not tell).
    static double residentMemoryMb();

private:
    std::string text_;
    int64_t refreshedAt_;
    int framesAtRefresh_;
};

}  // namespace pf
