#pragma once

#include <string>
#include <vector>

namespace engine {

// A short mono sound held in memory as float samples in [-1, 1]. Voices that play it point at it,
// so a clip must outlive every device it was played on.
struct SoundClip {
    std::string name;
    int sampleRate = 48000;      ///< samples per second [> 0]
    std::vector<float> samples;  ///< mono

    double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace engine
