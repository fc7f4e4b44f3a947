#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/SdlAudioDevice.h"

namespace engine {
namespace {

// Where no output can be opened, the game is told why and goes on silent.
TEST(SdlAudioDevice, WithoutAnOutputItOpensNothingAndSaysWhy) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string kept = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    const std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
    if (before) {
        ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
