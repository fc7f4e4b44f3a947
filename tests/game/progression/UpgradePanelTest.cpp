/*
 * Drives the real upgrade panel inside a running game and checks that each row's labels, price and
 * sprite follow the track behind it. Money added or spent reaches the rows and the craft tab's
 * count of affordable tracks, and a purchase goes through the row's own toggle. Rows are reached
 * through shared instances, so the game must have run before a row is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyManager.h"
#include "game/progression/BuyButton.h"
#include "game/progression/UIUpgradeCraftTab.h"
#include "game/progression/UpgradeButton.h"
#include "game/progression/UpgradeCanvas.h"
#include "game/progression/UpgradeData.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

class UpgradePanelTest : public ::testing::Test {
protected:
    void SetUp() override { game.RunFor(0.5); }
    // Uses at(), so a missing row throws instead of reading past the end of the list.
    UpgradeButton& Row(std::size_t i) { return *UpgradeCanvas::Instance->upgradeButtonLists.at(i); }
    std::string Price(std::size_t i) { return Row(i).myBuyButton->priceText->text(); }

    GameHarness game;
};

TEST_F(UpgradePanelTest, EachWorldTrackGetsARowThatFollowsTheMoney) {
    ASSERT_EQ(UpgradeCanvas::Instance->upgradeButtonLists.size(), 4u);
    EXPECT_EQ(Row(0).upgrade_textTitleRef->text(), "Walking speed");
    EXPECT_EQ(Row(0).upgrade_valuesPreviewsText->text(), "3 m/s -> 3.4 m/s");
    // The row shows a speed gain, not the time itself: 1 / 0.88 is about 1.136, which rounds to
    // 14%.
    EXPECT_EQ(Row(2).upgrade_valuesPreviewsText->text(),
              "0% -> 14% faster");  // a multiplier of 0.88 on the time
    EXPECT_EQ(Price(0), "40 <sprite name=\"Coin\">");
    EXPECT_EQ(UIUpgradeCraftTab::Instance->shownCount(), 0);

    MoneyManager::Instance->AddMoney(90, false, true);  // every first level (40, 50, 60, 70) affordable
    EXPECT_EQ(UIUpgradeCraftTab::Instance->shownCount(), 4);
    EXPECT_EQ(Row(0).myBuyButton->buttonImage->sprite, Row(0).myBuyButton->buyableSprite);

    Row(0).ToggleBuy();
    EXPECT_EQ(MoneyManager::Instance->balance(), 50);
    EXPECT_EQ(Row(0).upgrade_valuesPreviewsText->text(), "3.4 m/s -> 3.8 m/s");
    EXPECT_EQ(Price(0), "50 <sprite name=\"Coin\">");
    EXPECT_EQ(UIUpgradeCraftTab::Instance->shownCount(), 2);  // 50 and 50, with 50 money

    Row(1).ToggleBuy();
    EXPECT_EQ(MoneyManager::Instance->balance(), 0);
    EXPECT_EQ(UIUpgradeCraftTab::Instance->shownCount(), 0);
    EXPECT_EQ(Row(1).myBuyButton->buttonImage->sprite, Row(1).myBuyButton->lockedSprite);
    Row(1).ToggleBuy();  // nothing to pay with: nothing happens
    EXPECT_EQ(Row(1).myUpgradeData->GetLevel(), 1);
}

TEST_F(UpgradePanelTest, TheTopLevelReadsMaxWithoutAnArrow) {
    UpgradeData& track = *Row(0).myUpgradeData;
    while (!track.isMaxed())
        track.ForceUpgrade();
    // The levels were forced on the track, not bought through the row, so the row is redrawn by
    // hand before its labels are read.
    Row(0).UpdateVisual();
    EXPECT_EQ(Price(0), "MAX");
    EXPECT_EQ(Row(0).upgrade_valuesPreviewsText->text(), "8.4 m/s");
    // With this much money, only the top level can be the reason for the refusal.
    MoneyManager::Instance->AddMoney(100000, false, true);
    Row(0).ToggleBuy();
    EXPECT_EQ(MoneyManager::Instance->balance(), 100000);
}

}  // namespace
}  // namespace game
