// The tutorial as a player meets it in the game binary: a fresh game under autoplay goes through
// all of it and through world 1's missions, and a game killed at any step of it takes up that step
// again at the next launch and still finishes it.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using e2e::RunGame;

const std::vector<std::string> kSteps = {
    "0_OnboardingStarted",      "1_AxeCollected",         "2_CollectedMissionReward",
    "3_HarvestedFirstTree",     "4_BuiltFireplaceLevel1", "5_FirstLevelUp",
    "6_BuiltWoodReserveLevel1", "7_UpgradedInventory",    "8_OnboardingCompleted"};

class TutorialGame : public ::testing::Test {
protected:
    fs::path Data(int run) const { return dir / ("data" + std::to_string(run)); }
    std::string Args(int run) const { return "--headless --autoplay --data-dir " + Data(run).string(); }

    // The onboarding steps the analytics file holds, in the order they were sent.
    static std::vector<std::string> Steps(const fs::path& data) {
        std::vector<std::string> steps;
        ForEachStep(data, [&steps](const std::string& step, double) { steps.push_back(step); });
        return steps;
    }
    // When a step was sent, in game seconds; -1 when it never was.
    static double SentAt(const fs::path& data, const std::string& wanted) {
        double at = -1.0;
        ForEachStep(data, [&](const std::string& step, double t) {
            if (step == wanted && at < 0.0)
                at = t;
        });
        return at;
    }
    template <class Visit>
    static void ForEachStep(const fs::path& data, Visit visit) {
        std::ifstream file(data / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            const auto event = nlohmann::json::parse(line, nullptr, false);
            const std::string name = event.is_object() ? event.value("name", "") : "";
            const std::string prefix = "Onboarding:0.3:";
            if (name.rfind(prefix, 0) == 0)
                visit(name.substr(prefix.size()), event.value("t", -1.0));
        }
    }
    static nlohmann::json Stored(const fs::path& data, const std::string& key) {
        auto store = engine::Prefs::OpenFile(data / "prefs.sqlite3");
        return nlohmann::json::parse(store.prefs->GetString(key), nullptr, false);
    }

    const engine::ScratchDirectory scratch;
    const fs::path& dir = scratch.path();
};

TEST_F(TutorialGame, AFreshGameGoesThroughTheWholeTutorialAndEveryMissionOfWorldOne) {
    const std::string output = RunGame(Args(0) + " --seconds 4000 --report").output;
    EXPECT_EQ(Steps(Data(0)), kSteps) << output;
    // The player's hands at work: a card dragged to the axe brings it within the first minute.
    EXPECT_NE(output.find("drag a card to the tutorial's axe"), std::string::npos) << output;
    const double axe = SentAt(Data(0), "1_AxeCollected");
    EXPECT_GE(axe, 0.0);
    EXPECT_LT(axe, 60.0) << output;
    EXPECT_EQ(Stored(Data(0), "Studio.Save")["progression"]["onBoardingStep"], 8);
    const nlohmann::json missions = Stored(Data(0), "WORLD_0_MISSION_DATA");
    EXPECT_EQ(missions["missionIndex"], 19) << "every mission of world 1 claimed: " << missions.dump();

    const std::size_t at = output.find("world complete");
    ASSERT_NE(at, std::string::npos) << output;
    double seconds = 0.0;
    std::sscanf(output.c_str() + output.find("world complete") + std::string("world complete").size(), " %lf",
                &seconds);
    EXPECT_GE(seconds, 30.0 * 60.0) << output;
    EXPECT_LE(seconds, 60.0 * 60.0) << output;
}

// Each launch is killed as soon as the step shows in the analytics file (the step at hand, or one
// a moment later: a headless game runs far ahead of the clock); the next one finishes the tutorial.
TEST_F(TutorialGame, AGameKilledAtAnyStepResumesItAndStillFinishes) {
    for (int step = 1; step <= 7; ++step) {
        SCOPED_TRACE(kSteps[static_cast<std::size_t>(step)]);
        fs::create_directories(Data(step));
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            const std::string data = Data(step).string();
            std::freopen("/dev/null", "w", stdout);
            execl(HEARTHOLD_BINARY, HEARTHOLD_BINARY, "--headless", "--autoplay", "--seconds", "600",
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Steps(Data(step)).size() <= static_cast<std::size_t>(step) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        const int killedAt = Stored(Data(step), "Studio.Save")["progression"].value("onBoardingStep", -1);
        ASSERT_GE(killedAt, 0);

        const std::string output = RunGame(Args(step) + " --seconds 600").output;
        const std::vector<std::string> steps = Steps(Data(step));
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back(), kSteps.back()) << "killed at step " << killedAt << "\n" << output;
        EXPECT_EQ(Stored(Data(step), "Studio.Save")["progression"]["onBoardingStep"], 8);
    }
}

}  // namespace
