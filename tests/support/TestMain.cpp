// The entry of every test program. It gives the tests a headless video driver, a silent audio
// device and an output folder for failure pictures, unless the caller chose others, so a test
// program behaves the same under ctest and when started by hand.
#include <gtest/gtest.h>

#include <cstdlib>

#ifndef FW_TEST_OUTPUT_DEFAULT
#define FW_TEST_OUTPUT_DEFAULT "test-output"
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("FW_TEST_OUTPUT_DIR", FW_TEST_OUTPUT_DEFAULT, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
