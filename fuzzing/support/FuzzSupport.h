#pragma once
// What every fuzz target shares: a quiet log (a parser logs each input it refuses, and millions of
// inputs would drown the fuzzer's own report) and the bytes as text.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Silences the log once; FUZZ_VERBOSE=1 keeps it, to see why an input was refused.
void quietLog();

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
