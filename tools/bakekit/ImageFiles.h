#pragma once
// Reading and writing the image and text files the bake tools produce: PNG through cairo, JPEG through
// stb, and folders created on demand. Failures throw with the file's name.
#include "Canvas.h"

#include <string>
#include <vector>

namespace bake {

void ensureParent(const std::string& path);
void writeText(const std::string& path, const std::string& text);
void writePng(Canvas& canvas, const std::string& path);
// Writes an opaque JPEG (alpha dropped over black) at a quality of 1 to 100.
void writeJpeg(Canvas& canvas, const std::string& path, int quality);
// Reads a PNG or JPEG into a canvas.
Canvas readImage(const std::string& path);

}  // namespace bake
