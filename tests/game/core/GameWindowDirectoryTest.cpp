// The game's windows as the directory opens them, and the screens of the game's flow around them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/observable/ObservableValue.h"
#include "engine/platform/InterfaceNode.h"
#include "engine/platform/LoadingManager.h"
#include "engine/ui/Button.h"
#include "game/core/EndGameWindow.h"
#include "game/core/GameLevelInfo.h"
#include "game/core/GameStateBehaviours.h"
#include "game/core/GameWindowDirectory.h"

namespace game {
namespace {

// Accepts anything and keeps what it was opened with.
class RecordingWindow : public engine::Window {};

// Builds one scene with a window manager and the directory on the same object, then registers a
// window under each of the directory's four ids. The tests open windows through the directory and
// read the outcome back from the manager.
class GameWindowDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scene();
        engine::GameObject& windows = scene.CreateGameObject("Windows");
        manager = &windows.AddComponent<engine::WindowManager>();
        directory = &windows.AddComponent<GameWindowDirectory>();
        // The shop and options cases only read what the base window stores, such as id, layer,
        // mode and parameters, so a bare window is enough for them.
        for (const char* id : {GameWindowDirectory::kShopWindow, GameWindowDirectory::kOptionsWindow}) {
            manager->Register(id, scene.CreateGameObject(id).AddComponent<RecordingWindow>());
        }
        // Both end screens use the real EndGameWindow, because the tests press its button and read
        // its reward. The fields it works with are wired here by hand, and this happens before the
        // window is registered and can be opened.
        for (const char* id : {GameWindowDirectory::kWinScreen, GameWindowDirectory::kLoseScreen}) {
            engine::GameObject& object = scene.CreateGameObject(id);
            auto& window = object.AddComponent<EndGameWindow>();
            window.m_endGameButton = object.AddComponent<engine::Button>();
            window.m_rewardsParent = scene.CreateGameObject("Rewards", &object.transform());
            window.m_rewardsLabel = window.m_rewardsParent->AddComponent<engine::Text>();
            manager->Register(id, window);
        }
    }

    // Owns the scene and so the components behind the two raw pointers below. Each test gets a new
    // fixture, so no open window carries over from one test to the next.
    engine::Engine engine;
    engine::WindowManager* manager = nullptr;
    GameWindowDirectory* directory = nullptr;
    // Built from a name alone, so its reward is the default one, which the first test reads back
    // as 100.
    GameLevelInfo level{"Level 1"};
};

TEST_F(GameWindowDirectoryTest, EachWindowOpensWithItsIdLayerModeAndParameters) {
    // One row per way of opening a window, with what the opened window must report. The call is
    // kept as a function so that it runs inside the loop, in row order.
    struct Case {
        std::function<engine::Window*()> open;
        const char* id;
        const char* layer;
        engine::WindowMode mode;
        std::vector<const char*> parameters;
    };
    const auto noop = [](bool) {};
    // The order of the rows matters. Win and lose both open as Single in the Gameplay layer, so
    // the lose row closes the win screen, and the check after the loop relies on that.
    const Case cases[] = {
        {[&] { return directory->OpenEndGameWindow(true, level, [] {}); },
         "WinScreen",
         "Gameplay",
         engine::WindowMode::Single,
         {"ButtonCallback", "CoinsReward"}},
        {[&] { return directory->OpenEndGameWindow(false, level, [] {}); },
         "LoseScreen",
         "Gameplay",
         engine::WindowMode::Single,
         {"ButtonCallback"}},
        {[&] { return directory->OpenShopWindow(); },
         "ShopWindow",
         "MainMenu",
         engine::WindowMode::Overlay,
         {}},
        {[&] { return directory->OpenOptionsWindow(true, false, noop, noop); },
         "OptionsWindow",
         "MainMenu",
         engine::WindowMode::Overlay,
         {"SoundState", "VibrationState", "SoundChangedCallback", "VibrationChangedCallback"}},
    };
    for (const Case& c : cases) {
        engine::Window* window = c.open();
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_EQ(window->id(), c.id);
        EXPECT_EQ(window->layer(), c.layer) << c.id;
        EXPECT_EQ(window->mode(), c.mode) << c.id;
        // The equal count together with the name checks below makes the set exact: an extra
        // parameter fails here, a missing or renamed one fails there.
        EXPECT_EQ(window->parameters().size(), c.parameters.size()) << c.id;
        for (const char* name : c.parameters)
            EXPECT_TRUE(window->parameters().Has(name)) << c.id << " " << name;
    }
    // The win screen has been replaced by now, yet it can still be found and still holds the
    // parameters of its last opening.
    EXPECT_EQ(*manager->Find("WinScreen")->parameters().Get<int>("CoinsReward"), 100);
    EXPECT_EQ(*manager->Find("OptionsWindow")->parameters().Get<bool>("VibrationState"), false);
    EXPECT_FALSE(manager->IsOpen("WinScreen")) << "the lose screen replaced it in the Gameplay layer";
}

TEST_F(GameWindowDirectoryTest, EndGameWindowNeedsItsCallbackShowsTheRewardAndRunsTheCallback) {
    // Opened through the manager directly, the window gets no ButtonCallback. It must refuse: the
    // call returns null and the window does not count as open.
    EXPECT_EQ(manager->Open("WinScreen", "Gameplay", engine::WindowMode::Single), nullptr);
    EXPECT_FALSE(manager->IsOpen("WinScreen"));

    int pressed = 0;
    auto* won = static_cast<EndGameWindow*>(
        directory->OpenEndGameWindow(true, GameLevelInfo("Big", {}, 250), [&] { ++pressed; }));
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->m_rewardsParent->activeSelf());
    EXPECT_EQ(won->m_rewardsLabel->text(), "+250");
    won->m_endGameButton->onClick.Invoke();
    EXPECT_EQ(pressed, 1);

    // A lost level passes no CoinsReward, so the rewards object must be hidden. This opening also
    // closes the win screen, which sets up the last check.
    auto* lost = static_cast<EndGameWindow*>(directory->OpenEndGameWindow(false, level, [] {}));
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->m_rewardsParent->activeSelf());
    // Closing does not destroy the window, so the pointer still works. The count stays at 1 only
    // if closing detached the callback from the button.
    won->m_endGameButton->onClick.Invoke();
    EXPECT_EQ(pressed, 1) << "a closed window's button runs nothing";
}

TEST_F(GameWindowDirectoryTest, FlowScreensPayTheWinAndReturnFromTheShop) {
    engine::Scene& scene = engine.scene();
    auto& loading = scene.CreateGameObject("LoadingManager").AddComponent<engine::LoadingManager>();
    // Has to come before LoadLevel, so that the objects made so far, the window manager among
    // them, are still there after the load. The interface nodes are created only once the load is
    // done.
    for (engine::GameObject* root : scene.RootObjects())
        loading.KeepAcrossLoads(*root);  // the windows
    auto levels = std::make_shared<engine::LevelCollection>();
    levels->Add(std::make_shared<GameLevelInfo>("First"));
    levels->Add(std::make_shared<GameLevelInfo>("Second", nullptr, 40));
    // Loads the second level, index 1 with a reward of 40. The menu index and the payout checked
    // further down both follow from this choice.
    loading.LoadLevel(levels->levels()[1]);
    engine::HeadlessRunner(engine).RunFrames(4);
    ASSERT_EQ(loading.currentLevel(), levels->levels()[1]);
    for (const char* id : {"Menu", "WalletLayer", "MenuTouchArea"}) {
        scene.CreateGameObject(id).AddComponent<engine::InterfaceNode>(id);
    }
    // Looks the node up anew on each call and reads its active flag. The lookup has to find hidden
    // nodes too, since its result is used without a null check.
    const auto node = [&](const char* id) {
        return engine::InterfaceNode::Find(scene, id)->gameObject().activeSelf();
    };

    // The start values make each write visible: -1 is no valid index, so a 1 later can only come
    // from the menu state, and the 5 coins show that the reward is added and does not replace the
    // balance.
    engine::ObservableInt money(5), currentLevel(0), menuIndex(-1);
    engine::GameStateMachine machine;
    auto& menu = machine.AddState<MenuStateBehaviour>(scene);
    auto& win = machine.AddState<WinStateBehaviour>(scene);
    auto& shop = machine.AddState<ShopStateBehaviour>();
    menu.m_allLevels = levels;
    menu.m_currentLevelIndex = &menuIndex;
    menu.m_nextState = &win;
    win.m_allLevels = levels;
    win.m_moneyAmountScriptableData = &money;
    win.m_currentLevelScriptableData = &currentLevel;
    shop.m_mainMenuState = &menu;

    // Entering the menu finds the loaded level in the collection and stores its index, 1.
    machine.TransitionTo(menu);
    EXPECT_EQ(menuIndex.value(), 1);
    EXPECT_TRUE(machine.backButtonEnabled);
    // The touch area leads to m_nextState, here the win state, with no direct call to the machine.
    engine::InterfaceNode::Find(scene, "MenuTouchArea")->OnPointerDown({});
    ASSERT_EQ(machine.current(), &win);
    EXPECT_FALSE(node("Menu"));
    // 5 coins plus the level's reward of 40 make 45. The level value goes from 0 to 2, one past
    // the index of the level just won, so it is not a plain step up from its old value.
    EXPECT_EQ(money.value(), 45);
    EXPECT_EQ(currentLevel.value(), 2);
    EXPECT_FALSE(node("WalletLayer"));
    EXPECT_FALSE(machine.backButtonEnabled);
    ASSERT_TRUE(manager->IsOpen("WinScreen"));

    // The shop needs the wallet that the win state had hidden, and the win screen must be gone
    // before the shop window is up.
    machine.TransitionTo(shop);
    EXPECT_TRUE(node("WalletLayer"));
    EXPECT_FALSE(manager->IsOpen("WinScreen"));
    ASSERT_TRUE(manager->IsOpen("ShopWindow"));
    // Closing the window itself is what sends the machine back to the menu, and the flag records
    // that the player closed it.
    manager->Find("ShopWindow")->Close();
    EXPECT_EQ(machine.current(), &menu);
    EXPECT_TRUE(shop.m_manuallyClosed);
    EXPECT_TRUE(node("Menu"));

    // The other way out: the machine leaves first and the window follows. The flag was true after
    // the first visit, so it must have been reset for this one.
    machine.TransitionTo(shop);
    machine.TransitionTo(menu);
    EXPECT_FALSE(manager->IsOpen("ShopWindow")) << "leaving the shop another way closes it";
    EXPECT_FALSE(shop.m_manuallyClosed);
}

}  // namespace
}  // namespace game
