/*
 * Follows the fire in a running game as its level rises, and checks what depends on that level:
 * reach, active area, fog edge and visible model. A test completes a level by upgrading the
 * building element and raising its event, then lets game time pass. Reach and active area change
 * at once, while fog, model and the upgrade event come later, so checks made before and after
 * running time tell the two groups apart.
 */
#include <gtest/gtest.h>

#include "engine/core/GlobalParameters.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

class FireplaceTest : public ::testing::Test {
protected:
    // Fire() goes through World::Current, so the game must have run before a test can use it.
    void SetUp() override { game.RunFor(0.5); }

    FireplaceController& Fire() { return *World::Current->heartholdWorldInstance()->fireplaceController(); }
    BuildingElement& Element() { return *Fire().GetComponent<BuildingElement>(); }
    // The level completes as a construction would complete it.
    void CompleteLevel() {
        // The upgrade comes before the event, so a listener finds the element already at its new
        // level.
        Element().Upgrade();
        Element().onBuildingUpgrade.Invoke();
    }
    float FogRadius() {
        // A fog global that was not set reads as -1, which matches no expected radius and so fails
        // the comparison.
        return game.scene().globals().GetFloat(FireplaceController::kFogRadius).value_or(-1.0f);
    }
    // Hidden models are left out, so a result with one name also proves that the others are
    // switched off.
    std::vector<std::string> ShownModels() {
        std::vector<std::string> shown;
        for (const auto& model : Fire().fireplaceModels) {
            if (model->activeSelf())
                shown.push_back(model->name());
        }
        return shown;
    }

    GameHarness game;
};

TEST_F(FireplaceTest, UnbuiltFireLightsTheFirstRingMeasuredInThreeDimensions) {
    ASSERT_EQ(Fire().GetCurrentLevel(), 0);
    EXPECT_FLOAT_EQ(Fire().GetFireRadius(), 12.0f);
    // A point exactly on the radius counts as inside.
    EXPECT_TRUE(Fire().InFireRadius(engine::Vec3(12.0f, 0.0f, 0.0f)));
    // Height matters: the point is 11.9 away on the ground, but with 3 of height its distance is
    // the root of 150.61, about 12.27, which is outside 12.
    EXPECT_FALSE(Fire().InFireRadius(engine::Vec3(0.0f, 3.0f, 11.9f)));
    EXPECT_FLOAT_EQ(FogRadius(), 12.0f);
    // The expected scales here and in the next test both fit 2 * (radius + 4): 32 for radius 12
    // and 48 for radius 20, with y left at 1.
    EXPECT_EQ(Fire().activeAreaTransform->transform().localScale(), engine::Vec3(32.0f, 1.0f, 32.0f));
    EXPECT_EQ(ShownModels(), (std::vector<std::string>{"Embers"}));
}

TEST_F(FireplaceTest, ANewModelReplacesTheOldAndTheFogSweepsOutOnce) {
    int upgrades = 0;
    Fire().OnFireUpgrade.Subscribe([&] { ++upgrades; });
    CompleteLevel();
    // The reach is the new one at once; only the drawn fog edge follows.
    EXPECT_FLOAT_EQ(Fire().GetFireRadius(), 20.0f);
    EXPECT_EQ(Fire().activeAreaTransform->transform().localScale(), engine::Vec3(48.0f, 1.0f, 48.0f));
    EXPECT_FLOAT_EQ(FogRadius(), 12.0f);
    EXPECT_EQ(game.analytics().NamesStartingWith("Miscellaneous:AverageFPS:Fireplace:"),
              (std::vector<std::string>{"Miscellaneous:AverageFPS:Fireplace:Fireplace_1"}));

    // The event marks the end of the change: it is still silent after one second and has been
    // raised exactly once after two.
    game.RunFor(1.0);
    EXPECT_EQ(upgrades, 0);
    game.RunFor(1.0);
    EXPECT_EQ(upgrades, 1);
    EXPECT_FLOAT_EQ(FogRadius(), 20.0f);
    EXPECT_EQ(ShownModels(), (std::vector<std::string>{"Campfire"}));
    EXPECT_FLOAT_EQ(Fire().currentFireplaceModel()->transform().localScale().x, 1.0f);
}

TEST_F(FireplaceTest, TheSameModelDucksThenGrowsToItsNewScale) {
    CompleteLevel();
    // Lets the first change finish, so the second level starts from a Campfire at rest at scale 1.
    game.RunFor(2.0);
    CompleteLevel();
    engine::Transform& campfire = Fire().currentFireplaceModel()->transform();
    // Starts above the scales the model takes here, so the first frame sampled replaces it.
    float smallest = 10.0f;
    // The duck is over before the growth ends, so the scale is sampled frame by frame; a single
    // look at the end would miss it.
    for (int frame = 0; frame < 120; ++frame) {
        game.RunFrames(1);
        smallest = std::min(smallest, campfire.localScale().x);
    }
    // The lowest point may fall between two frames, hence the tolerance.
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(campfire.localScale().x, 1.3f);
    EXPECT_EQ(ShownModels(), (std::vector<std::string>{"Campfire"}));
    EXPECT_FLOAT_EQ(FogRadius(), 28.0f);
}

}  // namespace
}  // namespace game
