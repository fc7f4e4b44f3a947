/*
 * Builds the end-of-run summary as one string, a padded name and a value on each line. GameReport
 * starts from the current world and follows pointers to its managers, testing each one, so a run
 * that stopped before the game was built still gets a report, with fewer lines. It reads the live
 * game objects, so it has to be called while the scene still exists.
 */
#include "app/GameReport.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/UpgradeManager.h"

namespace app {
namespace {

// The format must hold exactly one conversion for a double. Results longer than 63 characters are
// cut.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "7 of 27: Fireplace level 3", or "all 27 done".
std::string RequestLine(const game::BuildingManager& buildings) {
    const int total = static_cast<int>(buildings.requests.size());
    const int current = buildings.CurrentRequestIndex();
    if (current >= total)
        return "all " + std::to_string(total) + " done";
    // The index counts from zero and the level named is the one after the present level: index 6
    // of 27, with the element at level 2, gives "7 of 27" and "level 3". Without an element or its
    // data, only the count is returned.
    std::string line = std::to_string(current + 1) + " of " + std::to_string(total);
    const game::BuildingElement* element =
        buildings.requests[static_cast<std::size_t>(current)].BuildingElement.get();
    if (element && element->buildingData) {
        line += ": " + element->buildingData->publicNameTitle + " level " +
                std::to_string(element->GetLevel() + 1);
    }
    return line;
}

}  // namespace

std::string GameReport(const engine::Engine& engine, const RunStats& run) {
    std::string report = "Hearthold report\n";
    auto line = [&report](const char* name, const std::string& value) {
        // The name is padded to 16 characters so that the values line up; snprintf keeps a long
        // value within the buffer.
        char text[160];
        std::snprintf(text, sizeof text, "  %-16s %s\n", name, value.c_str());
        report += text;
    };

    const game::World* world = game::World::Current;
    line("world", world ? std::to_string(world->Index()) + " (" + world->DisplayName() + ")" : "none");
    // The world gives a fraction, so 0.425 is shown as "42.5 %"; without a world the line reads
    // "0.0 %".
    line("completion", Format("%.1f %%", world ? world->CompletionPercentage() * 100.0 : 0.0));
    if (const game::MoneyManager* money = game::MoneyManager::Instance)
        line("money", std::to_string(money->balance()));

    // A null at any link of this chain passes down as null, and the sections that need it are
    // skipped.
    const game::HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    if (const game::BuildingManager* buildings = registry ? registry->buildingManager() : nullptr) {
        line("requests done", std::to_string(buildings->CurrentRequestIndex()));
        line("current request", RequestLine(*buildings));
    }
    if (const game::UpgradeManager* upgrades = registry ? registry->upgradeManager() : nullptr) {
        for (const game::UpgradeData* track : upgrades->myUpgradeData) {
            line("upgrade", track->publicNameTitle + " " + track->GetLevelTextDisplay());
        }
    }
    if (const game::GameWindowDirectory* windows = game::GameWindowDirectory::Instance) {
        if (windows->windowManager && windows->windowManager->IsOpen(game::GameWindowDirectory::kWinScreen))
            line("window open", "end of the game (every world complete)");
    }
    line("simulated time", Format("%.2f s", engine.clock().unscaledTime()));
    line("frames", std::to_string(run.frames));
    // Only a front end that measured real time sets this, so headless reports have no such line.
    // 0.0334 seconds is shown as "33.4 ms".
    if (run.slowestFrame)
        line("slowest frame", Format("%.1f ms", *run.slowestFrame * 1000.0));
    return report;
}

}  // namespace app
