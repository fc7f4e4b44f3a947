// The developer's menu in the whole game: opened only on purpose (F9, a long press on the gear),
// never otherwise, and its buttons do what they say.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ScreenPoint.h"
#include "game/ui/DeveloperMenu.h"
#include "game/ui/FrameTimeOverlay.h"
#include "game/ui/LongPress.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Runs the complete game with a scripted touch screen in place of real input, so menus are reached
// by key presses and touches at the screen position of named objects.
class DeveloperMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input system owns the backend; the pointer is kept to script it. It is installed
        // before the first frame runs.
        input = &game.scene().input().SetBackend(
            std::make_unique<engine::ScriptedInput>(engine::Vec2(1080, 1920)));
        input->SetTouchSupported(true);
        game.RunFor(1.0);
        // A fatal failure here makes gtest skip the test body, which is why Menu() can dereference
        // the instance without a check.
        ASSERT_NE(DeveloperMenu::Instance, nullptr);
    }
    DeveloperMenu& Menu() { return *DeveloperMenu::Instance; }
    // Finds where to touch an object. A function that returns a value cannot use ASSERT, so a
    // missing object is recorded as a failure and the screen origin is returned to let the test
    // finish without a null access.
    engine::Vec2 Centre(const char* name) {
        engine::GameObject* object = game.scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        const auto point =
            object ? ScreenPointOf(*object->GetComponent<engine::RectTransform>()) : std::nullopt;
        EXPECT_TRUE(point.has_value()) << name;
        return point.value_or(engine::Vec2(0.0f));
    }
    // The hold time decides between a tap and a long press. The 0.1 s after the release gives the
    // game frames to react before the caller checks anything.
    void Tap(engine::Vec2 at, double hold = 0.1) {
        input->TouchDown(0, at);
        game.RunFor(hold);
        input->TouchUp(0);
        game.RunFor(0.1);
    }
    // One frame down and one frame up, so that a second call counts as a new press and not as the
    // same key still held.
    void Key(engine::Key key) {
        input->KeyDown(key);
        game.RunFrames(1);
        input->KeyUp(key);
        game.RunFrames(1);
    }

    testing_support::GameHarness game;
    engine::ScriptedInput* input = nullptr;
};

TEST_F(DeveloperMenuTest, OnlyTheKeyOrALongPressOnTheGearOpensIt) {
    game.RunFor(5.0);
    EXPECT_FALSE(Menu().IsOpen()) << "never shown to a player who does not ask";

    Key(engine::Key::F9);
    EXPECT_TRUE(Menu().IsOpen());
    Key(engine::Key::F9);
    EXPECT_FALSE(Menu().IsOpen());

    // 0.2 s over the threshold, so rounding to whole frames cannot leave the press too short.
    Tap(Centre("OptionsButton"), LongPress::kHoldSeconds + 0.2);
    EXPECT_TRUE(Menu().IsOpen());
    // Closes the menu again; otherwise the last check would find it open from the long press.
    Key(engine::Key::F9);

    Tap(Centre("OptionsButton"));
    EXPECT_FALSE(Menu().IsOpen()) << "a tap on the gear is the options' own";
}

TEST_F(DeveloperMenuTest, ItsButtonsGiveMoneyBringTheNextVillagerAndShowFrameTimes) {
    // Both starting values are read from the running game, so the checks below test differences
    // and do not depend on how a new game begins.
    const int money = MoneyManager::Instance->balance();
    const std::size_t villagers = VillagersManager::Current()->Villagers().size();

    Key(engine::Key::F9);
    Tap(Centre("GiveMoney"));
    EXPECT_EQ(MoneyManager::Instance->balance(), money + 10'000);
    EXPECT_FALSE(Menu().IsOpen()) << "an action closes the menu";

    // The key toggles the menu, so this opens it only because the previous action closed it.
    Key(engine::Key::F9);
    Tap(Centre("AddNextVillager"));
    EXPECT_EQ(VillagersManager::Current()->Villagers().size(), villagers + 1);

    // The readout is still inactive at this point, as checked below, so the search has to be told
    // to include inactive objects.
    const std::vector<FrameTimeOverlay*> overlays = game.scene().FindAll<FrameTimeOverlay>(true);
    ASSERT_EQ(overlays.size(), 1u);
    engine::GameObject* readout = &overlays.front()->gameObject();
    EXPECT_FALSE(readout->activeSelf());
    Key(engine::Key::F9);
    Tap(Centre("FrameTimes"));
    EXPECT_TRUE(readout->activeSelf());
    // Just over one report period, so the text has been filled at least once since the readout
    // appeared.
    game.RunFor(FrameTimeOverlay::kReportSeconds + 0.1);
    // The frames have equal length, so both figures come to 1000 / 60, about 16.67 ms.
    EXPECT_EQ(readout->GetComponent<FrameTimeOverlay>()->text->text(),
              FrameTimeOverlay::Format(1000.0 / 60.0, 1000.0 / 60.0));
}

}  // namespace
}  // namespace game
