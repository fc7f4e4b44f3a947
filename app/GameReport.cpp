#include "app/GameReport.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/core/World.h"

namespace app {

std::string GameReport(const engine::Engine& engine, std::uint64_t frames) {
    std::string report = "Hearthold report\n";
    auto line = [&report](const char* name, const std::string& value) {
        char text[128];
        std::snprintf(text, sizeof text, "  %-16s %s\n", name, value.c_str());
        report += text;
    };
    const game::World* world = game::World::Current;
    line("world", world ? std::to_string(world->Index()) + " (" + world->DisplayName() + ")" : "none");
    char completion[32];
    std::snprintf(completion, sizeof completion, "%.1f %%", world ? world->CompletionPercentage() * 100.0f : 0.0f);
    line("completion", completion);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", engine.clock().unscaledTime());
    line("simulated time", seconds);
    line("frames", std::to_string(frames));
    return report;
}

}  // namespace app
