#pragma once
// A private application storage folder for the targets that read stored files (the save, the rate
// prompt's state), emptied before each input so that nothing one input left is seen by the next.
#include <string>

namespace fuzz {

// Points the application storage at a fresh folder (in memory when /dev/shm exists) once, then
// empties it.
void freshStorage();

// Reads `bytes` as the save file through the save model, then rebuilds the file from what it kept,
// as its first rewrite does.
void loadSave(const std::string& bytes);

}  // namespace fuzz
