// The game killed at random moments of play, 50 times, each kill followed by a restart: the store
// stays whole and readable, no action is lost or refunded, a construction that was paid for is
// completed after the restart, and the world still completes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "engine/prefs/Prefs.h"
#include "game/buildings/BuildingManager.h"
#include "game/persistence/SaveContainer.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using Site = std::tuple<int, int>;  ///< (kind, buildingID) in world 0

// What the store says of world 0 after a kill.
struct Snapshot {
    bool saved = false;  ///< a save document exists yet
    int request = 0;
    int money = 0;
    std::map<Site, int> levels;
    std::set<Site> paid;  ///< under way: paid for, not yet complete
    std::map<std::string, int> upgrades;
    std::set<std::string> takenRewards;
};

// The shipped content with the money bags of emptied trees taken out and the missions paying no
// money: every coin the player then holds comes from a building, a pick-up or an upgrade recorded
// in the store, so the balance can be checked to the coin.
fs::path ContentWithoutBags(const fs::path& directory) {
    fs::copy(HEARTHOLD_CONTENT_DIR, directory, fs::copy_options::recursive);
    const fs::path world = directory / "worlds" / "world1.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(world));
    json["pickUps"].erase("bagDrops");
    for (nlohmann::json& mission : json["missions"])
        mission["rewardMoneyCount"] = 0;
    std::ofstream(world) << json.dump(2);
    return directory;
}

pid_t Launch(const fs::path& data, const fs::path& content, const fs::path& log, const char* seconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(out, 1);
        dup2(out, 2);
        execl(HEARTHOLD_BINARY, HEARTHOLD_BINARY, "--headless", "--autoplay", "--report", "--data-dir",
              data.c_str(), "--content", content.c_str(), "--seconds", seconds, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

class KilledGame : public ::testing::Test {
protected:
    void SetUp() override {
        content = ContentWithoutBags(scratch / "content");
        rules = content::LoadGameContent(content);
    }

    Snapshot Read() {
        Snapshot snapshot;
        engine::PrefsOpened opened = engine::Prefs::OpenFile(scratch / "data" / "prefs.sqlite3");
        EXPECT_EQ(opened.notice, "") << "the store is whole";
        const engine::Prefs& prefs = *opened.prefs;
        EXPECT_TRUE(prefs.setAsideKeys().empty());
        snapshot.request = prefs.GetInt(game::BuildingManager::RequestKeyOf(0));
        for (const auto& [id, track] : rules.upgrades)
            snapshot.upgrades[id] = prefs.GetInt(track->LevelKey());
        for (const content::RewardPickUpContent& reward : rules.worlds[0].pickUps.rewards) {
            if (prefs.GetInt(reward.placement.collectiblePlayerPref) != 0)
                snapshot.takenRewards.insert(reward.placement.collectiblePlayerPref);
        }
        const std::string text = prefs.GetString(game::SaveContainer::kStorageKey);
        if (text.empty())
            return snapshot;
        std::string error;
        const auto document = game::SaveContainer::FromJson(text, {}, &error);
        EXPECT_TRUE(document) << error;
        if (!document)
            return snapshot;
        snapshot.saved = true;
        for (const game::BuildingData& building : document->progression.buildingDataList) {
            if (building.worldIndex != 0)
                continue;
            const Site site{static_cast<int>(building.buildingElementType), building.buildingID};
            snapshot.levels[site] = building.level;
            if (building.underCrafting)
                snapshot.paid.insert(site);
        }
        for (const game::MoneySaveData& money : document->progression.moneySaveDatas) {
            if (money.worldIndex == 0)
                snapshot.money = money.MoneyAmount;
        }
        return snapshot;
    }

    // Every coin accounted for: rewards of the requests built, coins picked up, upgrades bought.
    int ExpectedMoney(const Snapshot& snapshot) const {
        const content::WorldBuildingsContent& world = rules.worlds[0].buildings;
        int money = 0;
        for (int i = 0; i < snapshot.request; ++i) {
            const content::BuildingRequestContent& request = world.requests[static_cast<std::size_t>(i)];
            const auto* price = world.sites[request.site].FixedPrice(request.level - 1);
            if (price && price->moneyReward > 0)
                money += price->moneyReward;
        }
        for (const content::RewardPickUpContent& reward : rules.worlds[0].pickUps.rewards) {
            if (snapshot.takenRewards.count(reward.placement.collectiblePlayerPref) &&
                reward.collectibleType == game::Collectible::CollectibleType::Money)
                money += reward.moneyReward;
        }
        const auto& own = rules.worlds[0].upgrades;  // other worlds' tracks are paid with their own money
        for (const auto& [id, level] : snapshot.upgrades) {
            const game::UpgradeData* track = rules.upgrades.at(id).get();
            if (std::find(own.begin(), own.end(), track) == own.end())
                continue;
            for (int l = 0; l < level; ++l)
                money -= track->ugradeLevels[static_cast<std::size_t>(l)].upgradePrice;
        }
        return money;
    }

    // The levels the chain position stands for, and the position they stand for.
    void ExpectChainMatchesLevels(const Snapshot& snapshot) const {
        const content::WorldBuildingsContent& world = rules.worlds[0].buildings;
        int position = static_cast<int>(world.requests.size());
        for (std::size_t i = 0; i < world.requests.size(); ++i) {
            const content::BuildingSiteContent& site = world.sites[world.requests[i].site];
            const auto stored = snapshot.levels.find({static_cast<int>(site.type()), site.buildingID});
            const int level = stored == snapshot.levels.end() ? site.startLevel : stored->second;
            if (level < world.requests[i].level) {
                position = static_cast<int>(i);
                break;
            }
        }
        EXPECT_EQ(snapshot.request, position) << "the chain and the levels were stored together";
    }

    engine::ScratchDirectory scratch;
    fs::path content;
    content::GameContent rules;
};

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// Waits until the game has played on: its analytics log (flushed at every event, play-time marks
// every 10 simulated seconds among them) has grown by `bytes`. False if the game ended first.
bool WaitForPlay(pid_t game, const fs::path& log, std::uintmax_t bytes) {
    const std::uintmax_t target = SizeOf(log) + bytes;
    while (SizeOf(log) < target) {
        if (waitpid(game, nullptr, WNOHANG) == game)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

TEST_F(KilledGame, FiftyKillsLoseNoActionRefundNoneAndTheWorldStillCompletes) {
    constexpr int kKills = 50;
    std::mt19937 random(20261225);
    // A few events of play (a harvest, a play-time mark) or a few dozen, then up to a few frames
    // more: together the kills cover most of the world.
    std::uniform_int_distribution<int> playBytes(100, 1200);
    std::uniform_int_distribution<int> extraMicros(0, 3000);
    const fs::path log = scratch / "game.log";
    const fs::path analytics = scratch / "data" / "analytics.jsonl";

    Snapshot last;
    std::map<Site, int> owed;  ///< paid constructions and the level each must reach
    int actionsSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const std::uintmax_t play = static_cast<std::uintmax_t>(playBytes(random));
        const auto extra = std::chrono::microseconds(extraMicros(random));
        const pid_t game = Launch(scratch / "data", content, log, "100000");
        ASSERT_GT(game, 0);
        if (!WaitForPlay(game, analytics, play)) {
            // The world was complete: the autoplay quit with the quit save. Enough kills came first.
            EXPECT_GE(round, 40) << "the world was finished after " << round << " kills";
            break;
        }
        std::this_thread::sleep_for(extra);
        ::kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself before its kill";

        const Snapshot now = Read();
        if (!now.saved)
            continue;
        EXPECT_EQ(now.money, ExpectedMoney(now)) << "an action was half stored";
        ExpectChainMatchesLevels(now);
        EXPECT_GE(now.request, last.request) << "a request came undone";
        for (const auto& [site, level] : last.levels)
            EXPECT_GE(now.levels.at(site), level);
        for (const auto& [id, level] : last.upgrades)
            EXPECT_GE(now.upgrades.at(id), level);
        actionsSeen += now.request - last.request;
        for (const Site& site : now.paid)
            owed.emplace(site, now.levels.at(site) + 1);
        for (auto it = owed.begin(); it != owed.end();) {
            it = now.levels.at(it->first) >= it->second ? owed.erase(it) : std::next(it);
        }
        last = now;
    }
    EXPECT_GT(actionsSeen, 0) << "the kills left no time to play";

    const pid_t game = Launch(scratch / "data", content, log, "6000");
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Snapshot end = Read();
    for (const auto& [site, level] : owed)
        EXPECT_GE(end.levels.at(site), level) << "a paid construction";
    EXPECT_EQ(end.money, ExpectedMoney(end));
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(output.find("world 0 (Emberwood) complete"), std::string::npos)
        << output.substr(output.size() - 2000);
}

}  // namespace
