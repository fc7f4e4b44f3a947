/*
 * Sums real frame times and, once a window is full, writes their mean and maximum to a text and
 * starts a new window.
 */
#include "game/ui/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"

namespace game {

std::string FrameTimeOverlay::Format(double meanMs, double longestMs) {
    char line[64];
    // A mean of zero shows a rate of 0 instead of dividing by it.
    const double rate = meanMs > 0.0 ? 1000.0 / meanMs : 0.0;
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps  max %.1f ms", meanMs, rate, longestMs);
    return line;
}

void FrameTimeOverlay::Tick() {
    const double delta = clock().unscaledDeltaTime();
    elapsed_ += delta;
    longest_ = std::max(longest_, delta);
    ++frames_;
    if (elapsed_ < kReportSeconds)
        return;
    // At least one frame has been counted here. Thirty frames filling 0.5 s give 500 / 30 = 16.7
    // ms, shown as 60 fps.
    if (engine::Text* readout = text.get())
        readout->SetText(Format(elapsed_ * 1000.0 / frames_, longest_ * 1000.0));
    elapsed_ = 0.0;
    longest_ = 0.0;
    frames_ = 0;
}

}  // namespace game
