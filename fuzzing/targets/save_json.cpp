// The JSON inside the save file: the input is the text, wrapped as the game writes it (its length,
// then the text, compressed), so the fuzzer works on the settings and saved puzzles themselves.
#include "FuzzSupport.h"
#include "Storage.h"

#include <zlib.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    std::string raw;
    const uint32_t n = uint32_t(size);
    for (int shift : {24, 16, 8, 0}) raw.push_back(char((n >> shift) & 0xff));
    raw += fuzz::text(data, size);
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 1) != Z_OK)
        return 0;
    packed.resize(packedSize);
    fuzz::loadSave(packed);
    return 0;
}
