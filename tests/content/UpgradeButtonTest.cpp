// The HUD's UPGRADE button: with an upgrade the badge counts as affordable, the panel opens on
// the upgrade tab, whichever tab the player looked at last; without one it keeps the last tab.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "game/economy/MoneyManager.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/ui/PanelTab.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenLayout.h"

namespace content {
namespace {

// The harness is a member, so each test starts its own game and neither money nor the last tab
// carries over from another test.
class UpgradeButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input takes ownership of the backend; the pointer kept here is for scripting presses
        // and is valid as long as that backend stays set.
        script = &game.scene().input().SetBackend(
            std::make_unique<engine::ScriptedInput>(engine::Vec2(720, 1280)));
        game.RunFor(0.5);
    }
    // Presses the middle of the element where it now stands on screen. The frame between press and
    // release lets the game see the button held, and the run afterwards gives the panel time to
    // react. A failed ASSERT leaves this method alone, not its caller.
    void Tap(const char* path) {
        const auto box = testing_support::OnScreen(game.scene(), path);
        ASSERT_TRUE(box) << path;
        script->Press(box->centre());
        script->NextFrame();
        script->Release();
        game.RunFor(0.6);
    }
    // Opens the panel, picks the craft tab and closes it again.
    void LookAtTheCraftTabLast() {
        Tap("UpgradeCraftButton");
        Tap("UpgradeCraftPanel/CraftTab");
        // Confirms the starting point of both tests; a failure ends this helper, and the
        // ASSERT_NO_FATAL_FAILURE around its call then ends the test.
        ASSERT_TRUE(craftTab().isSelected());
        game::UpgradeCraftCanvas::Instance->HideUpgradeCraftPanelCanvas();
        game.RunFor(0.6);
    }
    game::PanelTab& upgradeTab() {
        return *testing_support::FindPath(game.scene(), "UpgradeCraftPanel/UpgradesTab")
                    ->GetComponent<game::PanelTab>();
    }
    game::PanelTab& craftTab() {
        return *testing_support::FindPath(game.scene(), "UpgradeCraftPanel/CraftTab")
                    ->GetComponent<game::PanelTab>();
    }

    testing_support::GameHarness game;
    engine::ScriptedInput* script = nullptr;
};

TEST_F(UpgradeButtonTest, AnAffordableUpgradeOpensThePanelOnTheUpgradeTab) {
    ASSERT_NO_FATAL_FAILURE(LookAtTheCraftTabLast());
    game::MoneyManager::Instance->AddMoney(1000);
    // The count is read after a short run, so that the tab can notice the new money first.
    game.RunFor(0.5);
    ASSERT_GT(game::UIUpgradeCraftTab::Instance->shownCount(), 0);
    Tap("UpgradeCraftButton");
    EXPECT_TRUE(game::UpgradeCraftCanvas::Instance->PanelState());
    EXPECT_TRUE(upgradeTab().isSelected());
    EXPECT_FALSE(craftTab().isSelected());
}

TEST_F(UpgradeButtonTest, WithNothingAffordableThePanelKeepsTheLastTab) {
    ASSERT_NO_FATAL_FAILURE(LookAtTheCraftTabLast());
    // No money is added in this test, and the assertion makes sure that the fresh game really has
    // nothing to offer before the button is tapped.
    ASSERT_EQ(game::UIUpgradeCraftTab::Instance->shownCount(), 0);
    Tap("UpgradeCraftButton");
    EXPECT_TRUE(game::UpgradeCraftCanvas::Instance->PanelState());
    EXPECT_TRUE(craftTab().isSelected());
}

}  // namespace
}  // namespace content
