#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {
class BuildingManager;
class UpgradeData;
}  // namespace game

namespace app {

// A balance run stops here if the last world is not complete by then [s].
constexpr double kLongestBalanceRun = 6.0 * 3600.0;

// A new, empty directory for a game of its own; throws engine::DataDirectoryError when none can be made.
std::filesystem::path FreshDataDirectory();

// Watches an autoplayed game for the designer: a sample of every world's money and resources
// every few seconds, each completed request, and every wait over two minutes with nothing to do
// and what ended it. Writes timeline.csv, one chart per world (world1.svg, ...) and summary.txt.
class BalanceReport : public engine::Component {
public:
    static constexpr double kSampleSeconds = 10.0;  ///< between two rows of the timeline
    static constexpr double kLongWait = 120.0;      ///< a wait longer than this is listed

    void Tick() override;
    void OnDestroy() override;

    // Writes the report into `directory`, creating it; false with `error` set when it cannot.
    bool Write(const std::filesystem::path& directory, std::string& error) const;

    struct Sample {
        double seconds = 0.0;
        int world = 0;
        int money = 0;
        int wood = 0;   ///< in the reserve and in villagers' hands
        int stone = 0;  ///< the same
        float completion = 0.0f;
        int requests = 0;  ///< done in this world
        int villagers = 0;
    };
    struct Request {
        double seconds = 0.0;
        int world = 0;
        int number = 0;  ///< 1 for the first of its world
        std::string what;
    };
    struct Wait {
        double from = 0.0;
        double to = 0.0;
        int world = 0;
        std::string endedBy;
    };
    struct WorldSpan {
        int world = 0;
        std::string name;
        double start = 0.0;
        double end = -1.0;  ///< < 0 while not complete
    };

    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Request>& requests() const { return requests_; }
    const std::vector<Wait>& waits() const { return waits_; }
    const std::vector<WorldSpan>& worlds() const { return worlds_; }

private:
    void Follow(game::BuildingManager& buildings);
    void Unfollow();
    void TakeSample();
    void Acted(const std::string& what);
    std::string Summary() const;
    std::string Chart(const WorldSpan& world) const;

    engine::Handle<game::BuildingManager> watched_;
    engine::EventToken buildingToken_ = 0;
    std::vector<std::pair<game::UpgradeData*, engine::EventToken>> upgradeTokens_;
    double nextSample_ = 0.0;
    double lastAction_ = 0.0;
    std::vector<Sample> samples_;
    std::vector<Request> requests_;
    std::vector<Wait> waits_;
    std::vector<WorldSpan> worlds_;
};

}  // namespace app
