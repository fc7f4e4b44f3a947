/*
 * Checks the big build button through its texts, flags and child objects: a press with too little
 * wood, the payment, the building time, the next request and the finished chain. The fixture
 * replaces the villagers' inventories with one Wood inventory that the test fills itself, while
 * the last test starts a game from a save in which the chain is already built. Game time is run
 * between presses so that flashes and building can end.
 */
#include <gtest/gtest.h>

#include "engine/core/GlobalParameters.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/persistence/SaveContainer.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

// The villagers, as the build chain sees them: one shared Wood inventory.
class CarriedWood : public VillagerInventoriesPort {
public:
    explicit CarriedWood(ResourceDataInventorySO& wood) : wood_(&wood) {}
    std::vector<ResourceDataInventorySO*> VillagerInventories(ResourceTypeEnum type) const override {
        // Other resource types get an empty list, so a request for them would find nothing
        // carried.
        if (type == ResourceTypeEnum::Wood)
            return {wood_};
        return {};
    }
    void InventoryTaken(ResourceDataInventorySO&) override {}

private:
    ResourceDataInventorySO* wood_;
};

class BigButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world and its building manager have to exist before the port can be replaced.
        game.RunFor(0.5);
        Buildings().ports.villagers = &villagers;
    }
    BigButtonSystem& Button() { return *BigButtonSystem::Instance; }
    BuildingManager& Buildings() { return *World::Current->heartholdWorldInstance()->buildingManager(); }
    std::string Text() { return Button().resourceNeedText->text(); }
    void Carry(int wood) {
        carried.AddResource(wood);
        // Refreshes the button by hand, so the text can be checked without running a frame.
        Button().UpdateVisual();
    }
    engine::Color Placeholder() {
        return game.scene().globals().GetColor(BigButtonSystem::kPlaceholderColor).value_or(engine::Color{});
    }

    GameHarness game;
    // This is the game content's own inventory, so it has to be declared after the harness and
    // before the port that points to it.
    ResourceDataInventorySO& carried = *game.content().Inventory("VillagerWood");
    CarriedWood villagers{carried};
};

TEST_F(BigButtonTest, OnePressWithTheWholePriceBuildsAndMovesToTheNextRequest) {
    const int need = Button().needCount;
    // With a price of 1, the case that is one short would carry no wood at all.
    ASSERT_GT(need, 1);
    EXPECT_EQ(Text(), "0/" + std::to_string(need));
    EXPECT_EQ(Button().resourceType, ResourceTypeEnum::Wood);

    Carry(need - 1);
    EXPECT_EQ(Text(), std::to_string(need - 1) + "/" + std::to_string(need));
    Button().ClickButton();
    EXPECT_FALSE(Button().buildingInProgression());
    game.RunFor(0.1);
    EXPECT_LT(Placeholder().g, 0.9f);  // flashing red
    Button().ClickButton();            // a second press during the flash changes nothing
    game.RunFor(1.0);
    EXPECT_FLOAT_EQ(Placeholder().g, 1.0f);

    Carry(1);
    EXPECT_EQ(Text(), std::to_string(need) + "/" + std::to_string(need));
    Button().ClickButton();
    EXPECT_TRUE(Button().buildingInProgression());
    // The stock held exactly the price, need - 1 plus 1, so paying in full leaves zero.
    EXPECT_EQ(carried.GetInventoryCount(), 0);  // the whole price at once
    EXPECT_TRUE(Button().buildingStateGameobject->activeSelf());
    Button().ClickButton();  // ignored while building
    // Long enough for the building to finish, after which the request index goes from 0 to 1 and
    // the button offers the next reward.
    game.RunFor(1.9);
    EXPECT_FALSE(Button().buildingInProgression());
    EXPECT_EQ(Buildings().CurrentRequestIndex(), 1);
    EXPECT_TRUE(Button().preparationStateGameobject->activeSelf());
    EXPECT_EQ(Button().rewardText->text(), "Wood Reserve");
}

TEST(BigButton, AFinishedChainReadsCompletedAndIgnoresPresses) {
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    // Every site of world 1 at its last level: the whole chain is built.
    const content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    SaveContainer saved("test", {});
    for (const content::BuildingSiteContent& site : content.worlds[0].buildings.sites)
        saved.progression.buildingDataList.push_back(
            {site.type(), 0, site.buildingID, site.LevelCount(), false});
    prefs->SetString(SaveContainer::kStorageKey, saved.ToJson());
    // The request index is stored apart from the sites, under its own key. It counts from 0, so a
    // value equal to the number of requests is one past the last: with three requests, 3 means
    // that none is left.
    prefs->SetInt("WORLD_0_BUILDING_CURRENTREQUEST",
                  static_cast<int>(content.worlds[0].buildings.requests.size()));
    // The prefs are filled before the harness is made, so the game starts from this save.
    GameHarness game(prefs);
    game.RunFor(0.5);
    BigButtonSystem& button = *BigButtonSystem::Instance;
    EXPECT_EQ(button.resourceNeedText->text(), BigButtonSystem::kCompletedText);
    EXPECT_FALSE(button.hasRequest());
    button.ClickButton();
    EXPECT_FALSE(button.buildingInProgression());
}

}  // namespace
}  // namespace game
