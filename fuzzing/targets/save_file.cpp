// The save file as it lies on the disk: any bytes at all, read by the save model at start-up.
#include "FuzzSupport.h"
#include "Storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::loadSave(fuzz::text(data, size));
    return 0;
}
