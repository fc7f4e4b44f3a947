// The population and the looks: the cap on villagers, what they carry together and what is taken
// from them, the closest unfrozen villager, the skin and the tools in hand, the full badge, and the
// character driver's eased speeds.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Scene.h"
#include "game/villagers/CharacterAnimations.h"
#include "game/villagers/VillagerCharacterSkin.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "game/villagers/VillagerVisualToolManager.h"
#include "tests/game/villagers/VillagerFixture.h"

namespace game {
namespace {

constexpr ResourceTypeEnum kWood = ResourceTypeEnum::Wood;

// AddVillager lists a kind and counts a villager, so one call leaves one kind and one villager,
// and the cap of one is already reached.
TEST_F(VillagerTest, ThePopulationStopsAtTheLengthOfItsKindList) {
    EnterWorld();
    Villager& first = AddVillager();
    const VillagerDataSO& only = *population->_villagerDataSos[0];
    EXPECT_TRUE(population->IsMaxVillagers());
    // Both overloads must refuse at the cap: the one told what to spawn and where, and the one
    // that chooses for itself. The villager list and the spawn counter are checked separately
    // because a refused spawn must move neither.
    population->SpawnVillager(only, engine::Vec3(0.0f));
    population->SpawnVillager();
    EXPECT_EQ(population->Villagers().size(), 1u);
    EXPECT_EQ(population->VillagerSpawned(), 1);
    // Addresses are compared, so the villager must point at the listed kind itself; an equal copy
    // would fail.
    EXPECT_EQ(first.MyData(), &only);
}

TEST_F(VillagerTest, AVillagerIsNamedByTheKindAtTheCurrentCount) {
    EnterWorld();
    AddVillager(engine::Vec3(0.0f), false);  // lists a kind without counting a villager
    const VillagerDataSO* listedFirst = population->_villagerDataSos[0];
    Villager& second = AddVillager();  // brought by the second kind's house
    // The first call listed a kind but left the count at 0, and the second call listed another.
    // The count is still 0 when the villager is brought, so index 0 names it although its own
    // house's kind sits at index 1.
    EXPECT_EQ(second.MyData(), listedFirst);
}

TEST_F(VillagerTest, VillagersCarryTogetherAndGiveInOrder) {
    EnterWorld();
    // A plain sum compared with the amount would say yes here, since 0 covers 0. The empty
    // population answers no instead.
    EXPECT_FALSE(population->VillagersHasEnoughResource(kWood, 0)) << "no villager, not even for 0";
    Villager& first = AddVillager();
    Villager& second = AddVillager();
    // The loads are written straight into the inventories with no display call, so the text
    // checked at the end has to come from the removal.
    Carried(first, kWood).currentValue = 3;
    Carried(second, kWood).currentValue = 4;
    EXPECT_TRUE(population->VillagersHasEnoughResource(kWood, 7));
    EXPECT_FALSE(population->VillagersHasEnoughResource(kWood, 8));
    // The first villager gives its whole 3, the second covers the remaining 2 of the 5 and keeps 4
    // - 2 = 2. The amount is not split evenly between them.
    population->RemoveResourcesOnVillagers(kWood, 5);
    EXPECT_EQ(Carried(first, kWood).GetInventoryCount(), 0);
    EXPECT_EQ(Carried(second, kWood).GetInventoryCount(), 2);
    EXPECT_EQ(second._inventoryCanvas->collectedResourcesText->text(), "2/10") << "the giver is redrawn";
}

TEST_F(VillagerTest, VillagersAreFreeOnceBroughtAndTheClosestFreeOneAnswers) {
    EnterWorld();
    EXPECT_EQ(population->GetClosestVillager(engine::Vec3(0.0f)), nullptr) << "nobody yet";
    Villager& near = AddVillager(engine::Vec3(2.0f, 0.0f, 0.0f));
    Villager& far = AddVillager(engine::Vec3(6.0f, 0.0f, 0.0f));
    // No frame has run since the villagers were added, so being free does not wait for a tick.
    EXPECT_FALSE(near.IsFrozen());
    EXPECT_EQ(population->GetClosestVillager(engine::Vec3(0.0f)), &near);
    // Distances from the origin are 2 and 6. Freezing the nearer one must pass the answer on to
    // the farther one, not turn it into null.
    near.SetFrozen(true);
    EXPECT_EQ(population->GetClosestVillager(engine::Vec3(0.0f)), &far) << "a frozen villager is skipped";
}

TEST_F(VillagerTest, TheSkinIsChosenModuloItsCountAndCarriesTheTools) {
    EnterWorld();
    // The population is handed the address of kind.data, so the kind lives in the fixture's
    // container and not on this test's stack.
    content::VillagerKindContent& kind = kinds.emplace_back();
    kind.id = "skinned";
    kind.skin = 4;
    kind.inventories = {ResourceDataInventorySO(&wood, "_VS_WOOD"),
                        ResourceDataInventorySO(&stone, "_VS_STONE")};
    // The template is made from the kind itself, so its skin and inventories are filled in first.
    kind.data.VillagerTemplate = content::VillagerTemplate(settings, kind);
    population->_villagerDataSos.push_back(&kind.data);
    population->SpawnVillager(kind.data, engine::Vec3(0.0f));
    const VillagerVisualSystem& visuals = *population->Villagers().back()->GetVillagerVisualSystem();
    // The checks below index up to 2, so a wrong count has to end the test here.
    ASSERT_EQ(visuals.villagerCharacterSkins.size(), 3u);
    // Skin 4 with three skins gives 4 % 3 = 1, so a kind's number may exceed the count of skins.
    EXPECT_EQ(visuals.CurrentSkin(), visuals.villagerCharacterSkins[1].get());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(visuals.villagerCharacterSkins[i]->gameObject().activeSelf(), i == 1);
    // The tools hang from the right hand of the chosen skin; parented to an inactive skin's hand
    // they would be hidden with it.
    EXPECT_EQ(visuals.toolParentTransform->transform().parent(),
              &visuals.CurrentSkin()->RightHandTransform()->transform());
}

TEST_F(VillagerTest, TheToolOfTheResourceGrowsWhileTheOthersShrink) {
    EnterWorld();
    // The tool at index 0 answers to Wood and the one at index 1 to Stone.
    Villager& villager = AddVillager();
    VillagerVisualToolManager& tools = *Harvesting(villager).myVillagerVisualToolManager;
    engine::Transform& axe = tools.myTools[0].toolGameobject->transform();
    engine::Transform& pickaxe = tools.myTools[1].toolGameobject->transform();
    tools.SetTool(kWood);
    Run(0.25);
    ASSERT_EQ(axe.localScale(), engine::Vec3(1.0f));
    tools.SetTool(ResourceTypeEnum::Stone);
    // At 0.1 s both tools are partly scaled: the old one shrinks while the new one grows, neither
    // waiting for the other.
    Run(0.1);
    EXPECT_GT(axe.localScale().x, 0.0f);
    EXPECT_LT(axe.localScale().x, 1.0f);
    EXPECT_GT(pickaxe.localScale().x, 0.0f);
    // Together with the 0.1 s above this makes 0.25 s, the time the axe had to grow. The scales
    // must then be exactly 0 and 1, with no remainder of the easing.
    Run(0.15);
    EXPECT_EQ(axe.localScale(), engine::Vec3(0.0f));
    EXPECT_EQ(pickaxe.localScale(), engine::Vec3(1.0f));
    EXPECT_TRUE(axe.gameObject().activeSelf()) << "tools only shrink away";
}

TEST_F(VillagerTest, TheFullBadgeAnimatesOncePerChange) {
    EnterWorld();
    Villager& villager = AddVillager();
    VillagerInventoryCanvas& canvas = *villager._inventoryCanvas;
    engine::GameObject& badge = *canvas.fullAlertImage;
    Run(0.1);
    ASSERT_FALSE(badge.activeSelf()) << "hidden once the canvas first ticks";
    canvas.SetFullState(true);
    Run(0.15);
    // Taken by value, so it keeps the scale of this moment while the badge goes on changing.
    const engine::Vec3 halfway = badge.transform().localScale();
    canvas.SetFullState(true);  // the same state again: the running animation goes on
    // The animation has now had 0.15 + 0.2 = 0.35 s. Had the repeated call restarted it, the badge
    // would be only 0.2 s in.
    Run(0.2);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_NE(halfway, engine::Vec3(1.0f));
    EXPECT_EQ(badge.transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(canvas.backgroundImage->color, canvas.fullColor);
    canvas.SetFullState(false);
    Run(0.35);
    // Unlike the tools in hand, the badge's object is switched off after it has animated away.
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_EQ(canvas.backgroundImage->color, canvas.notFullColor);
}

TEST(CharacterAnimationsTest, SpeedsEaseTowardTheirClampedTargets) {
    using Characters::CharacterAnimations;
    // The target is 0.5 away, but the difference is cut to 2.0 * 0.02 = 0.04 and one step covers
    // about 0.56 of that, which gives 0.0224.
    EXPECT_NEAR(CharacterAnimations::Damp(0.0f, 0.5f, 2.0f, 0.02f), 0.0224f, 1e-4f) << "limited to 0.04";
    EXPECT_FLOAT_EQ(CharacterAnimations::Damp(0.5f, 0.5f, 2.0f, 0.02f), 0.5f);
    EXPECT_NEAR(CharacterAnimations::Damp(0.0f, 0.01f, 2.0f, 0.02f), 0.01f * CharacterAnimations::kDampStep,
                1e-6f)
        << "a difference within the limit is not limited";

    engine::Engine engine;
    engine::GameObject& body = engine.scene().CreateGameObject("Character");
    engine::AnimatorControllerBuilder b;
    b.Float("ForwardSpeed").Float("SideSpeed").State("Idle");
    auto& animator = body.AddComponent<engine::Animator>(b.Build());
    auto& driver = body.AddComponent<CharacterAnimations>();
    // In this mode the driver takes its speed from customLocalVelocity, so the body need not move.
    driver.velocityMode = Characters::VelocityMode::Custom;
    driver.SetAnimator(&animator);
    struct Case {
        engine::Vec3 velocity;
        float forward, side;
    };
    // Forward speed has no negative side: -4 settles at 0, while -7 sideways settles at -1. A
    // forward 20 is held at 1. The cases share one driver, so each eases on from where the last
    // one ended.
    for (const Case& c :
         {Case{{0, 0, -4}, 0.0f, 0.0f}, Case{{-7, 0, 0}, 0.0f, -1.0f}, Case{{2.5f, 0, 20}, 1.0f, 0.5f}}) {
        driver.customLocalVelocity = c.velocity;
        // The speeds approach their targets step by step, and 3 s lets them settle before they are
        // compared.
        engine::HeadlessRunner(engine).RunFor(3.0);
        EXPECT_FLOAT_EQ(animator.GetFloat("ForwardSpeed"), c.forward);
        EXPECT_FLOAT_EQ(animator.GetFloat("SideSpeed"), c.side);
    }
    EXPECT_FLOAT_EQ(driver.GetForwardSpeed(), 1.0f);
}

}  // namespace
}  // namespace game
