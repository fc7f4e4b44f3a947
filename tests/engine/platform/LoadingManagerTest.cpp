/*
 * Drives level loads frame by frame through a headless engine and reads the order of events from
 * one shared log. A recording screen notes its fades, levels note when they are built, and the
 * tests compare that log and the objects left in the scene. LoadLevel only accepts the load; the
 * work happens in the frames run afterwards. The second test checks that counted holds delay the
 * uncovering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/LoadingManager.h"

namespace engine {
namespace {

// Notes when it covers and uncovers; covering takes two frames.
class RecordingScreen : public LoadingScreen {
public:
    explicit RecordingScreen(std::vector<std::string>* log) : log_(log) {}
    Routine FadeIn() override {
        log_->push_back("cover");
        // The screen counts as covering only after both frames, so a manager that did not wait for
        // the routine would build the level in plain view.
        co_await NextFrame();
        co_await NextFrame();
        covered_ = true;
    }
    Routine FadeOut() override {
        log_->push_back("uncover");
        co_await NextFrame();
        covered_ = false;
    }
    bool covering() const override { return covered_; }
    // Open to the tests, which set it to begin a load with the cover already up.
    bool covered_ = false;

private:
    std::vector<std::string>* log_;
};

class LoadingManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<Level> MakeLevel(const std::string& name) {
        return std::make_shared<Level>(name, [this, name](Scene& scene) {
            // Looks for the previous level's object at build time. A plain "build B" in the log
            // therefore proves that level A was cleared before B was built.
            log.push_back("build " + name + (scene.FindByName("Thing of A") ? " (A still there)" : ""));
            scene.CreateGameObject("Thing of " + name);
        });
    }

    Engine engine;
    // Holds a reference to the engine, so it must be declared after it.
    HeadlessRunner runner{engine};
    std::vector<std::string> log;
};

TEST_F(LoadingManagerTest, SwapsLevelsUnderCoverKeepingOnlyWhatIsKept) {
    Scene& scene = engine.scene();
    auto& loading = scene.CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
    auto& screen = scene.CreateGameObject("Screen").AddComponent<RecordingScreen>(&log);
    GameObject& keeper = scene.CreateGameObject("Keeper");
    loading.KeepAcrossLoads(keeper);
    GameObject& splash = scene.CreateGameObject("Splash");
    // Only the parent is a root object; the child checks that unloading takes whole hierarchies.
    scene.CreateGameObject("SplashChild", &splash.transform());

    const auto a = MakeLevel("A");
    int started = 0;
    // The routine runs once, after the screen has covered and before the level is built, as the
    // expected log shows.
    LoadingSettings settings{&screen, [&]() -> Routine {
                                 ++started;
                                 log.push_back("started");
                                 co_return;
                             }};
    ASSERT_TRUE(loading.LoadLevel(a, settings));
    // No frame has run yet, so the first load already blocks others from the moment it is
    // accepted. The refused level leaves no trace in the log.
    EXPECT_FALSE(loading.LoadLevel(MakeLevel("B"), settings)) << "one load at a time";
    runner.RunFrames(8);
    EXPECT_EQ(loading.currentLevel(), a);
    EXPECT_FALSE(loading.isLoading());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(scene.FindByName("Splash"), nullptr);
    EXPECT_EQ(scene.FindByName("SplashChild"), nullptr);
    EXPECT_NE(scene.FindByName("Keeper"), nullptr);
    EXPECT_NE(scene.FindByName("Screen"), nullptr) << "the loading screen outlives the load it hides";
    EXPECT_NE(scene.FindByName("Thing of A"), nullptr);

    // A screen that already covers is not faded in again.
    screen.covered_ = true;
    ASSERT_TRUE(loading.LoadLevel(MakeLevel("B"), {&screen, {}}));
    runner.RunFrames(8);
    EXPECT_EQ(scene.FindByName("Thing of A"), nullptr);
    EXPECT_NE(scene.FindByName("Thing of B"), nullptr);
    // There is one "cover" for two loads because the second began covered, and no second "started"
    // because its settings carry no routine.
    const std::vector<std::string> expected{"cover", "started", "build A", "uncover", "build B", "uncover"};
    EXPECT_EQ(log, expected);
}

TEST_F(LoadingManagerTest, AHeldCoverStaysUntilEveryHoldIsReleased) {
    Scene& scene = engine.scene();
    auto& loading = scene.CreateGameObject("LoadingManager").AddComponent<LoadingManager>();
    auto& screen = scene.CreateGameObject("Screen").AddComponent<RecordingScreen>(&log);
    screen.covered_ = true;
    // The level itself asks for the cover while it builds, twice.
    const auto level = std::make_shared<Level>("Held", [&loading](Scene&) {
        loading.HoldCover();
        loading.HoldCover();
    });
    ASSERT_TRUE(loading.LoadLevel(level, {&screen, {}}));
    // Far more frames than an uncover needs, so a screen still covering here is being held and not
    // merely slow.
    runner.RunFrames(10);
    EXPECT_TRUE(screen.covering());
    loading.ReleaseCover();
    runner.RunFrames(10);
    EXPECT_TRUE(screen.covering()) << "one hold is still there";
    loading.ReleaseCover();
    // The count must stop at zero, or a later hold would be cancelled out by this extra release.
    loading.ReleaseCover();  // one too many changes nothing
    runner.RunFrames(10);
    EXPECT_FALSE(screen.covering());
    EXPECT_FALSE(loading.isLoading());
    EXPECT_FALSE(loading.coverHeld());
}

}  // namespace
}  // namespace engine
