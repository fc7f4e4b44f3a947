/*
 * Tests the window manager and the game state machine, both by recording what happens and
 * comparing the order. Three windows are registered under ids and then opened on named layers,
 * with each close logged along with who caused it. The state machine test uses states that log
 * their enter and exit, one of which moves on from inside its own enter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/GameStateMachine.h"
#include "engine/platform/WindowManager.h"

namespace engine {
namespace {

class PlainWindow : public Window {
public:
    // When set, Initialize turns the parameters down, and Open must then return null and leave the
    // window inactive.
    bool refuse = false;
    bool Initialize(const WindowParameters&) override { return !refuse; }
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = &engine.scene().CreateGameObject("Windows").AddComponent<WindowManager>();
        for (const char* id : {"A", "B", "C"}) {
            auto& window = engine.scene().CreateGameObject(id).AddComponent<PlainWindow>();
            manager->Register(id, window);
            // The flag tells a close by the player from one made by the manager, and the log keeps
            // the two apart by a suffix.
            window.onClosed.Subscribe([this](Window& closed, bool user) {
                closes.push_back(closed.id() + (user ? " by the player" : ""));
            });
        }
    }
    // Works only for ids registered in SetUp: the result of Find is dereferenced unchecked, and
    // the cast relies on the windows there all being PlainWindow.
    PlainWindow& W(const char* id) { return static_cast<PlainWindow&>(*manager->Find(id)); }

    Engine engine;
    HeadlessRunner runner{engine};
    WindowManager* manager = nullptr;
    std::vector<std::string> closes;
};

TEST_F(WindowManagerTest, SingleReplacesItsLayerAndOverlaysStackAbove) {
    EXPECT_FALSE(W("A").gameObject().activeSelf()) << "registered closed";
    // With false as the last argument the test needs no frames: windows are open or inactive as
    // soon as the call returns.
    ASSERT_EQ(manager->Open("A", "Gameplay", WindowMode::Single, {}, false), &W("A"));
    ASSERT_NE(manager->Open("C", "MainMenu", WindowMode::Single, {}, false), nullptr);
    ASSERT_NE(manager->Open("B", "Gameplay", WindowMode::Overlay, {}, false), nullptr);
    EXPECT_TRUE(manager->IsOpen("A"));
    EXPECT_EQ(manager->OpenWindows("Gameplay"), (std::vector<Window*>{&W("A"), &W("B")}));

    // Opening A again as Single clears the overlay above it. A itself is not reported as closed,
    // so B is the one entry in the log.
    ASSERT_NE(manager->Open("A", "Gameplay", WindowMode::Single, {}, false), nullptr);
    EXPECT_EQ(manager->OpenWindows("Gameplay"), std::vector<Window*>{&W("A")});
    EXPECT_TRUE(manager->IsOpen("C")) << "another layer is left alone";
    EXPECT_EQ(closes, std::vector<std::string>{"B"});
    EXPECT_FALSE(W("B").gameObject().activeSelf());
}

TEST_F(WindowManagerTest, RefusedParametersOpenNothingAndClosingTellsWhoClosed) {
    W("A").refuse = true;
    EXPECT_EQ(manager->Open("A", "Gameplay", WindowMode::Single), nullptr);
    EXPECT_FALSE(W("A").gameObject().activeSelf());
    EXPECT_EQ(manager->Open("missing", "Gameplay", WindowMode::Single), nullptr);

    WindowParameters parameters;
    // The literal makes this an int. Get looks it up by name and exact type and returns a pointer,
    // so asking for a float gives null, not a converted 3.
    parameters.Set("Amount", 3);
    Window* b = manager->Open("B", "Gameplay", WindowMode::Single, parameters);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*b->parameters().Get<int>("Amount"), 3);
    EXPECT_EQ(b->parameters().Get<float>("Amount"), nullptr) << "a value of another type is missing";
    runner.RunFor(0.5);
    // Close on the window itself counts as the player's doing. The window stops being open at
    // once, but its object stays active until later frames have finished the closing.
    b->Close();
    EXPECT_FALSE(b->isOpen());
    EXPECT_TRUE(b->gameObject().activeSelf()) << "still shrinking away";
    runner.RunFor(0.5);
    EXPECT_FALSE(b->gameObject().activeSelf());
    b->Close();  // closed already: no second report
    EXPECT_EQ(closes, std::vector<std::string>{"B by the player"});
}

// Notes enter and exit; a state can ask for the next one from its own enter.
class LoggingState : public GameState {
public:
    LoggingState(std::string name, std::vector<std::string>* log) : GameState(std::move(name)), log_(log) {}
    void OnEnter() override {
        log_->push_back("enter " + name());
        // Asks for the next state while this one's enter is still on the stack. The entry above
        // must be logged first, or the order in the log would be wrong.
        if (next)
            machine()->TransitionTo(*next);
    }
    void OnExit() override { log_->push_back("exit " + name()); }
    GameState* next = nullptr;

private:
    std::vector<std::string>* log_;
};

// Entering Loading leads straight on to Play, yet Loading's exit must still come between the two
// enters. The whole chain is done when TransitionTo returns, so current() is already Play.
TEST(GameStateMachineTest, EveryExitComesBeforeTheNextEnterEvenWhenAStateMovesOnAtOnce) {
    std::vector<std::string> log;
    GameStateMachine machine;
    auto& menu = machine.AddState<LoggingState>("Menu", &log);
    auto& loading = machine.AddState<LoggingState>("Loading", &log);
    auto& play = machine.AddState<LoggingState>("Play", &log);
    loading.next = &play;
    machine.TransitionTo(menu);
    machine.TransitionTo(loading);
    EXPECT_EQ(machine.current(), &play);
    EXPECT_EQ(machine.Find("Loading"), &loading);
    const std::vector<std::string> expected{"enter Menu", "exit Menu", "enter Loading", "exit Loading",
                                            "enter Play"};
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace engine
