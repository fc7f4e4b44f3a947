#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameManagerWiring.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/persistence/SaveManager.h"

namespace game {
namespace {

// Notes when each world event reaches a component of the world.
class EventLog : public WorldBehaviour {
public:
    // The log is borrowed and shared by the worlds of a test, so its entries show the order of
    // events across a switch.
    explicit EventLog(std::vector<std::string>* log) : log_(log) {}
    void WorldAwake(World& world) override { Note("awake", world); }
    void WorldBegin(World& world) override { Note("begin", world); }
    void WorldEnd(World& world) override { Note("end", world); }

private:
    // Writes the event, the world index and the frame, such as "awake 0 @13".
    void Note(const char* what, World& world) {
        log_->push_back(std::string(what) + " " + std::to_string(world.Index()) + " @" +
                        std::to_string(clock().frameCount()));
    }
    std::vector<std::string>* log_;
};

class RecordingOnboarding : public OnboardingPort {
public:
    bool skipOnboarding() const override { return false; }
    void NextStep(bool calledOnStart) override { calls.push_back(calledOnStart); }
    // Holds one entry per request; its value tells whether the request came from the start of the
    // game.
    std::vector<bool> calls;
};

class GameManagerTest : public ::testing::Test {
protected:
    // The prefs must be in place before Start adds the save manager, so that it can find a save
    // written by the test.
    void SetUp() override { engine.scene().SetPrefs(prefs.get()); }

    void Start(int worlds = 3) {
        engine::Scene& scene = engine.scene();
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
        std::vector<engine::Template> templates;
        for (int i = 0; i < worlds; ++i) {
            // The index is captured by value because the template's function runs later, when a
            // world is created and the loop variable is gone.
            templates.emplace_back("World" + std::to_string(i), [this, i](engine::GameObject& root) {
                root.AddComponent<World>(i, "World " + std::to_string(i));
                root.AddComponent<HeartholdWorldInstance>();
                root.AddComponent<EventLog>(&log);
            });
        }
        scene.CreateGameObject("GameResources").AddComponent<GameResources>(std::move(templates));
        manager = &content::AddGameManager(scene);
        // Set before a frame runs, so the manager already has it at its first tick.
        manager->onboarding = &onboarding;
    }
    void Run(double seconds) { runner.RunFor(seconds); }

    // log, prefs and onboarding are declared before engine and so destroyed after it: the scene
    // and its components keep plain pointers to them until they go.
    std::vector<std::string> log;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    RecordingOnboarding onboarding;
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, FirstStartLoadsWorldZeroAndRaisesItsEventsOnTime) {
    Start();
    Run(0.5);
    ASSERT_TRUE(World::Current);
    EXPECT_EQ(World::Current->Index(), 0);
    EXPECT_EQ(World::Current->gameObject().name(), "World0");
    // First tick on frame 1; two waits of 0.1 s: awake on frame 13, begin on frame 19.
    EXPECT_EQ(log, (std::vector<std::string>{"awake 0 @13", "begin 0 @19"}));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(onboarding.calls, (std::vector<bool>{true}));
}

TEST_F(GameManagerTest, TheDisplaySettingsAreAskedOfTheFrontEndOnCreation) {
    const engine::Scene& scene = engine.scene();
    EXPECT_EQ(scene.vSyncCount(), 1) << "a scene without the game keeps the display's pace";
    Start();
    // No frame has run since Start, so adding the manager is enough to apply the settings.
    EXPECT_FLOAT_EQ(scene.renderScale(), 0.75f);
    EXPECT_EQ(scene.vSyncCount(), 0);
    EXPECT_EQ(scene.targetFrameRate(), 60);
}

TEST_F(GameManagerTest, SavedOnboardingPastItsLastStepIsNotResumed) {
    SaveContainer saved("old", {});
    saved.progression.onBoardingStep = 8;
    saved.progression.currentWorldIndex = 2;
    prefs->SetString(SaveContainer::kStorageKey, saved.ToJson());
    Start();
    Run(0.5);
    EXPECT_TRUE(onboarding.calls.empty());
    EXPECT_EQ(World::Current->Index(), 2);
    // The save names index 2, the last of the three worlds that Start makes by default.
    EXPECT_TRUE(manager->IsLastWorld());
}

TEST_F(GameManagerTest, NextWorldEndsTheOldOneThenBeginsTheNewAboutNineTenthsLater) {
    Start();
    Run(0.5);
    // Drops the start events, so that the entries checked below belong to the switch.
    log.clear();
    const auto frame = engine.clock().frameCount();
    World* old = World::Current;
    manager->GoToNextWorld();
    EXPECT_EQ(SaveManager::saveContainer()->progression.currentWorldIndex, 1);  // stored at once
    // The end is noted in the frame of the call itself, without waiting for the transition.
    EXPECT_EQ(log, (std::vector<std::string>{"end 0 @" + std::to_string(frame)}));
    manager->GoToNextWorld();  // same target while switching: ignored
    // 0.6 s is 36 frames, short of the 42 after which the old world is replaced.
    Run(0.6);
    EXPECT_EQ(World::Current, old);  // the old world lives through the transition
    Run(0.5);
    ASSERT_EQ(log.size(), 3u);
    // The transition takes 42 frames, or 0.7 s, and the new world's two events follow 6 and 12
    // frames later. Begin thus comes 54 frames, or 0.9 s, after the call. The size of 3 above also
    // shows that the repeated call added no events.
    EXPECT_EQ(log[1], "awake 1 @" + std::to_string(frame + 42 + 6));
    EXPECT_EQ(log[2], "begin 1 @" + std::to_string(frame + 42 + 12));
    EXPECT_EQ(World::Current->Index(), 1);
    EXPECT_FALSE(manager->IsLastWorld());
}

TEST_F(GameManagerTest, LastWorldHasNoNext) {
    Start(1);
    Run(0.5);
    EXPECT_TRUE(manager->IsLastWorld());
    manager->GoToNextWorld();
    Run(1.5);
    // The two entries are the awake and begin of the only world. The 1.5 s run is longer than a
    // switch takes, so an end or a second start would have shown up.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(GameManagerTest, PauseSavesOnlyOnceInitialised) {
    Start();
    // 0.1 s is 6 frames, well before the world awakes on frame 13, so there is nothing to save
    // yet.
    Run(0.1);
    engine.SetPaused(true);
    EXPECT_FALSE(prefs->HasKey(SaveContainer::kStorageKey));
    engine.SetPaused(false);
    // Together with the first 0.1 s this makes half a second, past the begin on frame 19.
    Run(0.4);
    engine.SetPaused(true);
    EXPECT_TRUE(prefs->HasKey(SaveContainer::kStorageKey));
}

TEST_F(GameManagerTest, SavedIndexOutsideTheWorldsStartsTheLastWorldWithRecordsAndSaysSo) {
    SaveContainer saved("old", {});
    saved.progression.currentWorldIndex = 7;
    // Of the two recorded worlds only 1 exists here, so it is chosen over 9, the highest record,
    // and over 2, the last world of the game.
    saved.progression.moneySaveDatas.push_back({1, 40});
    saved.progression.moneySaveDatas.push_back({9, 40});  // a world this game does not have
    prefs->SetString(SaveContainer::kStorageKey, saved.ToJson());
    // Capturing begins before Start, so the message is caught whether it comes while the manager
    // is added or while it runs.
    testing::internal::CaptureStderr();
    Start();
    Run(0.5);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(World::Current, nullptr);
    EXPECT_EQ(World::Current->Index(), 1);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_NE(told.find("world index 7, which this game does not have"), std::string::npos) << told;
}

// The world is made on its own, without a scene or manager, since completion needs neither.
TEST(World, CompletionReachesOneOnlyWhenComplete) {
    World world(0, "Vale");
    std::vector<float> seen;
    world.OnCompletionValueChange.Subscribe([&](float value) { seen.push_back(value); });
    world.SetCompletionPercentage(0.5f);
    EXPECT_FALSE(world.IsWorldCompleted());
    world.SetCompletionPercentage(1.0f);
    EXPECT_TRUE(world.IsWorldCompleted());
    // Listeners get partial values too, not just the final 1.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

}  // namespace
}  // namespace game
