#pragma once
// The catalogue of the game's sound effects, each rendered to mono samples at 44.1 kHz.
#include <string>
#include <vector>

namespace sfx {

std::vector<std::string> effectNames();
// The samples of one effect, peak-normalised and trimmed; empty for an unknown name.
std::vector<float> render(const std::string& name);

}  // namespace sfx
