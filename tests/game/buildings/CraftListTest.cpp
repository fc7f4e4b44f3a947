// The craft-list pieces: the button's look per state, a slot's building and its needs.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingCraftSlotCanvas.h"
#include "game/buildings/CraftButton.h"
#include "game/buildings/CraftCanvas.h"
#include "tests/game/buildings/BuildingWorldFixture.h"

namespace game {
namespace {

using State = CraftButton::ButtonStateEnum;

class CraftListTest : public BuildingWorldTest {};

TEST_F(CraftListTest, TheButtonShowsTheSpriteAndLabelOfItsState) {
    engine::GameObject& object = engine.scene().CreateGameObject("Button");
    auto& button = object.AddComponent<CraftButton>();
    button.buttonImage = object.AddComponent<engine::Image>();
    button.buttonText = object.AddComponent<engine::Text>();
    button.craftSprite = "Craft";
    button.lockedSprite = "Locked";
    button.underCraftingSprite = "Busy";
    struct Case {
        State state;
        const char* sprite;
        const char* text;
    };
    // The rows share one button and run in order, so a row starts from the look the previous one
    // left. State 7 expects "Locked" and "X" because NEEDBUILDING has just set them; moved
    // elsewhere in the table, that row would need other values. The "X" passed in shows up for
    // NEEDBUILDING, while the three rows before it expect fixed labels.
    const Case cases[] = {
        {State::CANCRAFT, "Craft", "CRAFT"},
        {State::LOCKED, "Locked", "CRAFT"},
        {State::UNDERCRAFTING, "Busy", "UNDER CRAFTING"},
        {State::NEEDBUILDING, "Locked", "X"},
        {static_cast<State>(7), "Locked", "X"},  // outside the table: nothing changes
    };
    for (const Case& c : cases) {
        button.SetVisual(c.state, "X");
        EXPECT_EQ(button.buttonImage->sprite, c.sprite) << static_cast<int>(c.state);
        EXPECT_EQ(button.buttonText->text(), c.text) << static_cast<int>(c.state);
    }
}

// Starting steps from the list is the craft tab's, with the build button: see CraftTabTest.
TEST_F(CraftListTest, ASlotKnowsItsBuildingAndShowsOnlyWhatIsNeeded) {
    // The one building costs 6 wood and the villagers get 6 wood, so a shortage cannot be what
    // keeps the click below from starting construction.
    sites = {{&Definition(BuildingElementTypeEnum::Axe, {{{ResourceTypeEnum::Wood, 6}}})}};
    villagers.Add(wood, stone, 6, 0);
    Enter(0);
    engine::Scene& scene = engine.scene();
    engine::GameObject& object = scene.CreateGameObject("Slot");
    auto& slot = object.AddComponent<BuildingCraftSlotCanvas>();
    slot.lockPanel = scene.CreateGameObject("Lock", &object.transform());
    auto& need =
        scene.CreateGameObject("Need", &object.transform()).AddComponent<BuildingCraftSlotCanvasNeedUnit>();
    need.countText = need.gameObject().AddComponent<engine::Text>();
    slot.Init(element(0));
    EXPECT_FALSE(slot.lockPanel->activeSelf());
    EXPECT_EQ(slot.MyBuildingData(), sites[0].definition);

    slot.OnButtonClick();
    EXPECT_FALSE(element(0).IsUnderCrafting()) << "paid for, but a slot outside the chain starts nothing";

    // Zero hides the whole unit rather than writing "0"; the 12 that follows must bring it back as
    // well as set the text.
    need.SetCount(0);
    EXPECT_FALSE(need.gameObject().activeSelf());
    need.SetCount(12);
    EXPECT_TRUE(need.gameObject().activeSelf());
    EXPECT_EQ(need.countText->text(), "12");

    auto& list = scene.CreateGameObject("List").AddComponent<CraftCanvas>();
    // The slot is put straight into the list, which gives Clear one slot to remove without the
    // list having to build any.
    list._buildingCraftSlotCanvasList.emplace_back(slot);
    int started = 0;
    list.OnCraftStart.Subscribe([&] { ++started; });
    list.OnElementCraftStart();
    list.Clear();
    // The count is read after both calls, so it also shows that Clear raises no start event of its
    // own.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(list._buildingCraftSlotCanvasList.empty());
    // No frame runs after Clear, so the object has to count as dead at once.
    EXPECT_FALSE(object.alive()) << "the slot's object is destroyed";
}

}  // namespace
}  // namespace game
