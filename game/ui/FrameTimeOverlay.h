#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// A developer's corner readout of the real time frames take: the mean and the longest over the
// last half second, and the rate they make.
class FrameTimeOverlay : public engine::Component {
public:
    static constexpr double kReportSeconds = 0.5;

    engine::Handle<engine::Text> text;

    void Tick() override;
    // The readout as it would be written for frames of `meanMs` on average and `longestMs` at most.
    static std::string Format(double meanMs, double longestMs);

private:
    double elapsed_ = 0.0;
    double longest_ = 0.0;
    int frames_ = 0;
};

}  // namespace game
