/*
 * Keeps a record of a running game in memory and turns it into a CSV timeline, one SVG chart per
 * world and a text summary. Tick notices when the world's building manager changes, subscribes to
 * its events and takes samples on a fixed rhythm; the event handlers add requests, waits and extra
 * samples between those. Everything gathered goes into four growing lists stamped with the
 * component's clock and a zero-based world index, which is how the output later sorts entries by
 * world. Write only reads those lists, so it can be called while a world is still unfinished. The
 * subscriptions capture this object, so they have to be dropped before it goes away.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <stdlib.h>

#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/progression/UpgradeData.h"
#include "game/progression/UpgradeManager.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"

namespace app {
namespace {

// Writes a number with a fixed count of decimals, so 12.34 gives "12.3" and, with none, "12".
// snprintf cuts text longer than 31 characters instead of overrunning the buffer.
std::string Fixed(double value, int decimals = 1) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Adds the reserve's stock to what the villagers carry, so goods on their way still count: 12 in
// the reserve and two villagers with 3 each give 18. A missing world, registry, reserve or
// inventory adds nothing, so the result is then 0 or a partial sum.
int Held(game::ResourceTypeEnum type) {
    const game::HeartholdWorldInstance* registry =
        game::World::Current ? game::World::Current->heartholdWorldInstance() : nullptr;
    int held = 0;
    if (const game::ReservesManager* reserves = registry ? registry->reservesManager() : nullptr) {
        if (const game::Reserve* reserve = reserves->GetReserveByType(type))
            held += reserve->GetResourceCount();
    }
    if (const game::VillagersManager* villagers = game::VillagersManager::Current()) {
        for (const game::Villager* villager : villagers->Villagers()) {
            if (const game::ResourceDataInventorySO* carried = villager->GetResourceInventoryData(type))
                held += carried->GetInventoryCount();
        }
    }
    return held;
}

// What the step to `level` cost, as "95 Wood"; empty when the content gives no price.
std::string PaidPrice(const game::BuildingElement& element, int level) {
    const game::BuildingDataSO* data = element.buildingData;
    const game::BuildingDataSO::BuildingLevelData* paid = nullptr;
    // An element with its own parameters uses them whatever the level. Otherwise levels count from
    // 1, so level 3 reads levelDatas[2], and a level outside the table leaves no price.
    if (element.useUniqueBuildingParameters)
        paid = &element.uniqueBuildingLevelData;
    else if (data && level >= 1 && level <= static_cast<int>(data->levelDatas.size()))
        paid = &data->levelDatas[static_cast<std::size_t>(level - 1)];
    // The emptiness test has to come before front(), which is undefined on an empty vector. The
    // price names the first resource need and no other.
    if (!paid || paid->resourceCost.resourcesNeeds.empty() ||
        !paid->resourceCost.resourcesNeeds.front().neededResource)
        return "";
    const auto& unit = paid->resourceCost.resourcesNeeds.front();
    return std::to_string(unit.needAmount) + " " + unit.neededResource->displayName;
}

// "Fireplace level 3 (95 Wood)" for the request `element` just reached `level` with.
std::string RequestText(const game::BuildingElement& element, int level, const std::string& price) {
    const std::string name = element.buildingData ? element.buildingData->publicNameTitle : "building";
    return name + " level " + std::to_string(level) + (price.empty() ? "" : " (" + price + ")");
}

}  // namespace

std::filesystem::path FreshDataDirectory() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the name of the directory really made.
    std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-balance-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw engine::DataDirectoryError("cannot make a directory for the balance run in " +
                                         std::filesystem::temp_directory_path().string());
    return pattern;
}

// The event handlers hold a pointer to this component; one raised after its destruction would
// write into freed memory.
void BalanceReport::OnDestroy() {
    Unfollow();
}

void BalanceReport::Tick() {
    game::World* world = game::World::Current;
    if (!world)
        return;
    const game::HeartholdWorldInstance* registry = world->heartholdWorldInstance();
    game::BuildingManager* buildings = registry ? registry->buildingManager() : nullptr;
    // A manager other than the one followed means a new world has begun, and this also holds on
    // the first tick, when nothing is followed yet.
    if (buildings && buildings != watched_.get()) {
        Follow(*buildings);
        // The span opens without an end, which keeps its default of -1 until the world is
        // complete. Restarting the idle clock here keeps the time spent changing worlds from being
        // listed as a wait.
        worlds_.push_back({world->Index(), world->DisplayName(), clock().time()});
        lastAction_ = clock().time();
    }
    // The test for a negative end makes this happen once per span; later ticks in a finished world
    // leave the time alone.
    if (!worlds_.empty() && worlds_.back().end < 0.0 && world->IsWorldCompleted())
        worlds_.back().end = clock().time();
    // nextSample_ starts at 0, so the first tick that finds a world samples at once. The next one
    // is counted from now, not from when this one was due: a sample taken at 20.3 s puts the next
    // at 30.3 s or later.
    if (clock().time() >= nextSample_) {
        TakeSample();
        nextSample_ = clock().time() + kSampleSeconds;
    }
}

// Dropping the old subscriptions first means an event is never counted twice. The upgrade tracks
// are subscribed anew for each world along with the manager.
void BalanceReport::Follow(game::BuildingManager& buildings) {
    Unfollow();
    watched_ = engine::Handle<game::BuildingManager>(buildings);
    // The price is read before the level goes up: the request remembers what it cost.
    buildingToken_ =
        buildings.OnBuildingCompleted.Subscribe([this](game::BuildingElementTypeEnum, int, int level) {
            const game::BuildingManager* chain = watched_.get();
            // The manager's index is taken as the number of requests done, so the third request is
            // number 3 and sits at requests[2]. If it falls outside the list, the text stays at
            // the plain "request N".
            const int done = chain ? chain->CurrentRequestIndex() : 0;
            std::string what = "request " + std::to_string(done);
            if (chain && done >= 1 && done <= static_cast<int>(chain->requests.size())) {
                const game::BuildingElement* element =
                    chain->requests[static_cast<std::size_t>(done - 1)].BuildingElement.get();
                if (element) {
                    what += ": " + RequestText(*element, level, PaidPrice(*element, level));
                }
            }
            requests_.push_back(
                {clock().time(), game::World::Current ? game::World::Current->Index() : 0, done, what});
            Acted(what);
            // An extra sample fixes the stock at the moment of completion; it does not move
            // nextSample_, so the regular rhythm goes on unchanged.
            TakeSample();
        });
    const game::HeartholdWorldInstance* registry =
        game::World::Current ? game::World::Current->heartholdWorldInstance() : nullptr;
    if (game::UpgradeManager* upgrades = registry ? registry->upgradeManager() : nullptr) {
        for (game::UpgradeData* track : upgrades->myUpgradeData) {
            const engine::EventToken token = track->onUpgrade.Subscribe([this, track] {
                // GetLevel() counts from 0 here while the text counts from 1, so a value of 2 is
                // written as level 3.
                Acted("upgrade " + track->publicNameTitle + " to level " +
                      std::to_string(track->GetLevel() + 1));
            });
            // Unsubscribing needs both the track and its token, so they are kept as a pair.
            upgradeTokens_.emplace_back(track, token);
        }
    }
}

// Does nothing when nothing is followed, so both Follow and OnDestroy can call it without
// checking. The handle is tested first because the manager may already be gone with its world.
void BalanceReport::Unfollow() {
    if (game::BuildingManager* buildings = watched_.get())
        buildings->OnBuildingCompleted.Unsubscribe(buildingToken_);
    watched_ = {};
    // Upgrade tracks are content's and outlive every world.
    for (auto& [track, token] : upgradeTokens_)
        track->onUpgrade.Unsubscribe(token);
    upgradeTokens_.clear();
}

// Runs from Tick and from the completion handler, so rows are not evenly spaced. Whatever manager
// is absent leaves its figure at 0, but without a world no row is added.
void BalanceReport::TakeSample() {
    const game::World* world = game::World::Current;
    if (!world)
        return;
    Sample sample;
    sample.seconds = clock().time();
    sample.world = world->Index();
    sample.money = game::MoneyManager::Instance ? game::MoneyManager::Instance->balance() : 0;
    sample.wood = Held(game::ResourceTypeEnum::Wood);
    sample.stone = Held(game::ResourceTypeEnum::Stone);
    sample.completion = world->CompletionPercentage();
    if (const game::BuildingManager* buildings = watched_.get())
        sample.requests = buildings->CurrentRequestIndex();
    if (const game::VillagersManager* villagers = game::VillagersManager::Current())
        sample.villagers = static_cast<int>(villagers->Villagers().size());
    samples_.push_back(sample);
}

// Measures the gap since the last completed request, upgrade or world start. With the last action
// at 300 s and this one at 450 s, a wait of 150 s is stored with this action as its end; a gap of
// exactly 120 s is not. A wait gets its entry only when an action ends it.
void BalanceReport::Acted(const std::string& what) {
    const double now = clock().time();
    if (now - lastAction_ > kLongWait)
        waits_.push_back({lastAction_, now, game::World::Current ? game::World::Current->Index() : 0, what});
    lastAction_ = now;
}

// Stops at the first failure and leaves the files written before it in place. A directory that
// already exists is no error, and files of the same names are replaced.
bool BalanceReport::Write(const std::filesystem::path& directory, std::string& error) const {
    std::error_code failed;
    std::filesystem::create_directories(directory, failed);
    if (failed) {
        error = "cannot make " + directory.string() + ": " + failed.message();
        return false;
    }
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream out(directory / name, std::ios::binary);
        out << text;
        // A file that could not be opened is caught here too, because writing to a failed stream
        // leaves it failed.
        if (!out) {
            error = "cannot write " + (directory / name).string();
            return false;
        }
        return true;
    };
    std::string csv = "seconds,world,money,wood,stone,completion,requests,villagers\n";
    for (const Sample& s : samples_) {
        // Worlds are stored from 0 but shown from 1, here as in the summary, the charts and their
        // file names.
        csv += Fixed(s.seconds) + "," + std::to_string(s.world + 1) + "," + std::to_string(s.money) + "," +
               std::to_string(s.wood) + "," + std::to_string(s.stone) + "," + Fixed(s.completion, 3) + "," +
               std::to_string(s.requests) + "," + std::to_string(s.villagers) + "\n";
    }
    if (!write("timeline.csv", csv) || !write("summary.txt", Summary()))
        return false;
    for (const WorldSpan& world : worlds_) {
        if (!write("world" + std::to_string(world.world + 1) + ".svg", Chart(world)))
            return false;
    }
    return true;
}

std::string BalanceReport::Summary() const {
    std::string text = "Balance report: every world from a fresh game, played by the autoplay player\n\n";
    double total = 0.0;
    for (const WorldSpan& world : worlds_) {
        // An unfinished world is measured up to the last sample, or counts as no time when there
        // are none. That time also goes into the total.
        const double end =
            world.end >= 0.0 ? world.end : (samples_.empty() ? world.start : samples_.back().seconds);
        total += end - world.start;
        int requests = 0;
        for (const Request& r : requests_)
            requests += r.world == world.world;
        text += "World " + std::to_string(world.world + 1) + " (" + world.name + "): " +
                (world.end >= 0.0 ? Fixed((end - world.start) / 60.0) + " min"
                                  : "not complete after " + Fixed((end - world.start) / 60.0) + " min") +
                ", " + std::to_string(requests) + " requests\n";
    }
    text += "All worlds: " + Fixed(total / 60.0) + " min\n\n";
    // The two minutes are written out in this text, so it must change together with kLongWait.
    text += "Waits over 2 min with nothing to do (" + std::to_string(waits_.size()) + "):\n";
    for (const Wait& wait : waits_) {
        // Both times run from the start of the clock, not of the world: a wait from 300 s to 450 s
        // reads "5.0 to 7.5 min (150 s)".
        text += "  world " + std::to_string(wait.world + 1) + "  " + Fixed(wait.from / 60.0) + " to " +
                Fixed(wait.to / 60.0) + " min (" + Fixed(wait.to - wait.from, 0) + " s), waiting for " +
                wait.endedBy + "\n";
    }
    if (waits_.empty())
        text += "  none\n";
    return text;
}

std::string BalanceReport::Chart(const WorldSpan& world) const {
    constexpr double kWidth = 960.0, kHeight = 480.0, kLeft = 70.0, kRight = 20.0, kTop = 50.0,
                     kBottom = 50.0;
    // These pointers into samples_ hold only while the list does not grow, which is so within this
    // const method.
    std::vector<const Sample*> points;
    for (const Sample& s : samples_) {
        if (s.world == world.world)
            points.push_back(&s);
    }
    const double end =
        world.end >= 0.0 ? world.end : (points.empty() ? world.start + 1.0 : points.back()->seconds);
    // At least one second, so that x() never divides by zero.
    const double span = std::max(end - world.start, 1.0);
    // All three curves share one scale. Starting at 10 keeps it above zero for a world where
    // nothing was held.
    int top = 10;
    for (const Sample* s : points)
        top = std::max({top, s->wood, s->stone, s->money});
    // The plot is 960 - 70 - 20 = 870 wide, so the middle of the span lands at 70 + 435 = 505.
    auto x = [&](double seconds) {
        return kLeft + (seconds - world.start) / span * (kWidth - kLeft - kRight);
    };
    // SVG counts y downwards, hence the 1 minus: the top value lands at 50, zero at 430 and half
    // the scale at 240.
    auto y = [&](double value) { return kTop + (1.0 - value / top) * (kHeight - kTop - kBottom); };

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(kWidth, 0) +
                      "\" height=\"" + Fixed(kHeight, 0) +
                      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fbf6ee\"/>\n";
    svg += "<text x=\"" + Fixed(kLeft, 0) + "\" y=\"28\" font-size=\"18\" fill=\"#3a2a1c\">World " +
           std::to_string(world.world + 1) + ": " + world.name + " — " + Fixed(span / 60.0) + " min</text>\n";
    // Axes, a grid line every ten minutes and a quarter of the scale.
    svg += "<g stroke=\"#d8ccbc\" stroke-width=\"1\">\n";
    for (double minute = 0.0; minute * 60.0 <= span; minute += 10.0) {
        const double at = x(world.start + minute * 60.0);
        svg += "<line x1=\"" + Fixed(at) + "\" y1=\"" + Fixed(kTop) + "\" x2=\"" + Fixed(at) + "\" y2=\"" +
               Fixed(kHeight - kBottom) + "\"/>\n";
    }
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double at = y(top * quarter / 4.0);
        svg += "<line x1=\"" + Fixed(kLeft) + "\" y1=\"" + Fixed(at) + "\" x2=\"" + Fixed(kWidth - kRight) +
               "\" y2=\"" + Fixed(at) + "\"/>\n";
    }
    svg += "</g>\n<g fill=\"#6b5a48\">\n";
    for (double minute = 0.0; minute * 60.0 <= span; minute += 10.0) {
        svg += "<text x=\"" + Fixed(x(world.start + minute * 60.0)) + "\" y=\"" +
               Fixed(kHeight - kBottom + 18) + "\" text-anchor=\"middle\">" + Fixed(minute, 0) +
               " min</text>\n";
    }
    for (int quarter = 0; quarter <= 4; ++quarter) {
        // The labels use whole-number division while the lines do not: with a top of 10 they read
        // 0, 2, 5, 7 and 10.
        svg += "<text x=\"" + Fixed(kLeft - 8) + "\" y=\"" + Fixed(y(top * quarter / 4.0) + 4) +
               "\" text-anchor=\"end\">" + std::to_string(top * quarter / 4) + "</text>\n";
    }
    svg += "</g>\n";
    // Each request as a thin line, numbered along the top.
    svg += "<g stroke=\"#e39b3a\" stroke-width=\"1\" stroke-dasharray=\"3,3\">\n";
    // The numbers are gathered apart and added after the group closes, since they would otherwise
    // inherit its dashed stroke.
    std::string numbers;
    for (const Request& r : requests_) {
        if (r.world != world.world)
            continue;
        const double at = x(r.seconds);
        svg += "<line x1=\"" + Fixed(at) + "\" y1=\"" + Fixed(kTop) + "\" x2=\"" + Fixed(at) + "\" y2=\"" +
               Fixed(kHeight - kBottom) + "\"><title>" + r.what + "</title></line>\n";
        // Odd numbers sit ten units higher than even ones, at 36 and 46, so that requests close
        // together stay readable.
        numbers += "<text x=\"" + Fixed(at) + "\" y=\"" + Fixed(kTop - 4 - (r.number % 2) * 10) +
                   "\" text-anchor=\"middle\" font-size=\"9\" fill=\"#b5651d\">" + std::to_string(r.number) +
                   "</text>\n";
    }
    svg += "</g>\n" + numbers;
    struct Series {
        const char* name;
        const char* color;
        // A pointer to member lets one loop draw all three curves from the same points.
        int Sample::*value;
    };
    const Series series[] = {{"Wood", "#8a5a2b", &Sample::wood},
                             {"Stone", "#6f7f96", &Sample::stone},
                             {"Money", "#d4a017", &Sample::money}};
    // The entries start at 490 and are 90 apart, which puts the requests label at 760.
    double legend = kLeft + 420.0;
    for (const Series& s : series) {
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(s.color) + "\" stroke-width=\"2\" points=\"";
        for (const Sample* p : points)
            svg += Fixed(x(p->seconds)) + "," + Fixed(y(p->*s.value)) + " ";
        svg += "\"/>\n";
        svg +=
            "<rect x=\"" + Fixed(legend) + "\" y=\"16\" width=\"14\" height=\"4\" fill=\"" + s.color + "\"/>";
        svg += "<text x=\"" + Fixed(legend + 20) + "\" y=\"22\" fill=\"#3a2a1c\">" + s.name + "</text>\n";
        legend += 90.0;
    }
    svg += "<text x=\"" + Fixed(legend) + "\" y=\"22\" fill=\"#b5651d\">| requests</text>\n";
    return svg + "</svg>\n";
}

}  // namespace app
