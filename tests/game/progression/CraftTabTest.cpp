// The craft tab of the upgrade/craft panel in the whole game: world 1's chain of requests, each
// step with its state, and a start that only the current step can make, only with its price.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/CraftButton.h"
#include "game/buildings/CraftCanvas.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "tests/game/buildings/BuildingWorldFixture.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using Step = BuildingCraftSlotCanvas::StepStateEnum;

// Plays the whole game but replaces the villagers' inventories with fakes that start empty, so a
// test decides exactly what can be paid.
class CraftTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager exists only once the game has started up, so this run has to come before
        // Current is asked for.
        game.RunFor(0.5);
        manager = BuildingManager::Current();
        ASSERT_NE(manager, nullptr);
        villagers.Add(*game.content().Resource(ResourceTypeEnum::Wood),
                      *game.content().Resource(ResourceTypeEnum::Stone), 0, 0);
        manager->ports.villagers = &villagers;  // what the villagers carry, under the test's control
        list = game.scene().FindAll<CraftCanvas>(true).at(0);
        // Redraws the slots, which until now showed what the game's own villagers carried.
        list->UpdateData();
    }
    // The fakes are destroyed before the game, being declared after it, so the manager must let go
    // of them here. It is null if SetUp stopped early, as TearDown still runs then.
    void TearDown() override {
        if (manager)
            manager->ports.villagers = nullptr;
    }

    BuildingCraftSlotCanvas& Slot(std::size_t i) { return *list->_buildingCraftSlotCanvasList.at(i); }
    std::string ButtonText(std::size_t i) { return Slot(i).myCraftButton->buttonText->text(); }
    std::string ButtonSprite(std::size_t i) { return Slot(i).myCraftButton->buttonImage->sprite; }
    // The charged part of the current request's price, carried by the villagers.
    const ResourceNeedSet::UpgradeDataResourcesUnit& Charged() {
        // Follows the current request, so after a step is finished it gives the next step's price.
        // Take a copy of the amount before starting a build.
        return manager->GetCurrentBuildingRequest()
            .BuildingElement->GetNeedBuildingLevelData()
            .resourceCost.resourcesNeeds.front();
    }
    // Adds to what is already carried. The redraw is needed for the counts and the button to show
    // the new amount.
    void Carry(int amount) {
        villagers.VillagerInventories(Charged().neededResource->resourceType).front()->AddResource(amount);
        list->UpdateData();
    }

    testing_support::GameHarness game;
    FakeVillagers villagers;
    BuildingManager* manager = nullptr;
    CraftCanvas* list = nullptr;
};

TEST_F(CraftTabTest, EveryRequestOfTheChainHasItsStepInOrder) {
    ASSERT_EQ(list->_buildingCraftSlotCanvasList.size(), manager->requests.size());
    const BuildingElement& first = *manager->requests[0].BuildingElement;
    EXPECT_EQ(Slot(0).StepState(), Step::Current);
    EXPECT_EQ(Slot(0).elementIcon->sprite, first.GetData()->buildingIcon);
    // A search backwards limited to position 0 succeeds only at the start, so this checks a prefix
    // and allows more text after the title.
    EXPECT_EQ(Slot(0).elementNameText->text().rfind(first.GetData()->publicNameTitle, 0), 0u);
    EXPECT_EQ(Slot(0).elementDescriptionText->text(), first.GetData()->description);
    EXPECT_FALSE(Slot(0).lockPanel->activeSelf());

    // The charged resource against what the build button counts as there.
    const bool wood = Charged().neededResource->resourceType == ResourceTypeEnum::Wood;
    // Which resource is charged comes from the game's data, so the test picks the matching counter
    // and expects the other to be hidden.
    BuildingCraftSlotCanvasNeedUnit& need =
        wood ? *Slot(0).woodBuildingCraftSlotCanvasNeedUnit : *Slot(0).stoneBuildingCraftSlotCanvasNeedUnit;
    BuildingCraftSlotCanvasNeedUnit& other =
        wood ? *Slot(0).stoneBuildingCraftSlotCanvasNeedUnit : *Slot(0).woodBuildingCraftSlotCanvasNeedUnit;
    EXPECT_EQ(need.countText->text(), "0/" + std::to_string(Charged().needAmount));
    EXPECT_EQ(need.countText->color, need.shortColor);
    EXPECT_FALSE(other.gameObject().activeSelf());
    EXPECT_EQ(ButtonText(0), "CRAFT");
    // The step is current yet its button looks locked, because nothing is carried. The sprite
    // follows the price, the text follows the step.
    EXPECT_EQ(ButtonSprite(0), Slot(0).myCraftButton->lockedSprite);

    for (std::size_t i = 1; i < manager->requests.size(); ++i) {
        EXPECT_EQ(Slot(i).StepState(), Step::Locked) << i;
        EXPECT_TRUE(Slot(i).lockPanel->activeSelf()) << i;
        EXPECT_EQ(ButtonText(i), "") << i;
    }
    // Slots count from 0 but the player sees steps from 1, so index 1 reads Step 2.
    EXPECT_EQ(Slot(1).unlockAtLevelText->text(), "Step 2");
}

TEST_F(CraftTabTest, OnlyTheCurrentStepStartsAndOnlyWithItsPrice) {
    BuildingElement& first = *manager->requests[0].BuildingElement;
    const int price = Charged().needAmount;

    // The lower edge: a price of 10, say, would leave 9 carried, and the press must be refused
    // whole.
    Carry(price - 1);
    Slot(0).OnButtonClick();
    EXPECT_FALSE(first.IsUnderCrafting()) << "one short of the price: nothing is handed out";
    EXPECT_FALSE(BigButtonSystem::Instance->buildingInProgression());

    // The villagers now hold the price plus 999, so a refusal below can only come from the order
    // of the chain.
    Carry(1000);  // more than enough for any step ahead too
    for (std::size_t i = 1; i < manager->requests.size(); ++i)
        Slot(i).OnButtonClick();
    EXPECT_EQ(manager->GetCurrentCraftingElement(), nullptr) << "a step ahead cannot be started";

    EXPECT_EQ(ButtonText(0), "CRAFT");
    EXPECT_EQ(ButtonSprite(0), Slot(0).myCraftButton->craftSprite);
    // Opened first, so that finding it closed after the press means something.
    UpgradeCraftCanvas::Instance->DisplayUpgradeCraftPanelCanvas();
    // Both resources are summed, so the check holds whichever one is charged and would also notice
    // a wrong deduction from the other.
    const int carried = villagers.wood(0).GetInventoryCount() + villagers.stone(0).GetInventoryCount();
    Slot(0).OnButtonClick();
    EXPECT_TRUE(first.IsUnderCrafting());
    EXPECT_EQ(villagers.wood(0).GetInventoryCount() + villagers.stone(0).GetInventoryCount(),
              carried - price);
    // Started as the build button starts it: its face shows the construction.
    EXPECT_TRUE(BigButtonSystem::Instance->buildingInProgression());
    EXPECT_TRUE(BigButtonSystem::Instance->buildingStateGameobject->activeSelf());
    EXPECT_FALSE(UpgradeCraftCanvas::Instance->PanelState()) << "the panel makes way for the construction";
    EXPECT_EQ(ButtonText(0), "UNDER CRAFTING");
    Slot(0).OnButtonClick();  // a second press while it goes up takes nothing more
    EXPECT_EQ(villagers.wood(0).GetInventoryCount() + villagers.stone(0).GetInventoryCount(),
              carried - price);

    // The extra 0.3 seconds leaves frames for the finish to reach the slots. No UpdateData is
    // called here: the list has to follow the chain by itself.
    game.RunFor(BuildingElement::kConstructionSeconds + 0.3);
    EXPECT_EQ(Slot(0).StepState(), Step::Done);
    EXPECT_TRUE(Slot(0).doneMark->activeSelf());
    EXPECT_EQ(ButtonText(0), "BUILT");
    EXPECT_EQ(Slot(1).StepState(), Step::Current);
    EXPECT_FALSE(Slot(1).lockPanel->activeSelf());
}

}  // namespace
}  // namespace game
