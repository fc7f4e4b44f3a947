#include <gtest/gtest.h>

#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/buildings/FireplaceController.h"
#include "game/map/DynamicMapElementSetter.h"
#include "game/map/HarvestableObject.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

class WorldLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.scene().CreateGameObject("WorldLook").AddComponent<WorldLook>();
        game.RunFor(1.0);
    }
    std::size_t DrawnTriangles() {
        std::size_t triangles = 0;
        for (const auto* renderer : game.scene().FindAll<engine::MeshRenderer>()) {
            if (renderer->mesh && renderer->isActiveAndEnabled())
                triangles += renderer->mesh->triangleCount();
        }
        return triangles;
    }

    testing_support::GameHarness game;
};

// llvmpipe draws about 3 million triangles a second: 60 frames a second leave room for 50 000.
TEST_F(WorldLookTest, WorldOneAtStartKeepsTheTriangleBudget) {
    const std::size_t triangles = DrawnTriangles();
    EXPECT_GT(triangles, 1000u);
    EXPECT_LE(triangles, 50000u);
}

TEST_F(WorldLookTest, EveryHarvestableShowsOneStageAndSnowOnlyOutsideTheFire) {
    const auto* fire = game.scene().FindFirst<game::FireplaceController>();
    ASSERT_NE(fire, nullptr);
    int snowy = 0, grassy = 0;
    for (const auto* harvestable : game.scene().FindAll<game::HarvestableObject>()) {
        SCOPED_TRACE(harvestable->gameObject().name() + " at " +
                     std::to_string(harvestable->transform().position().x));
        EXPECT_EQ(harvestable->modelParent->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u);
        const bool inside = fire->InFireRadius(harvestable->transform().position());
        const auto shown = [](const game::DynamicMapElementSetter* setter) {
            const engine::GameObject* visual = setter ? setter->visualGO.get() : nullptr;
            return visual && visual->activeInHierarchy() && visual->transform().localScale().x > 0.5f &&
                   !visual->GetComponentsInChildren<engine::MeshRenderer>().empty();
        };
        EXPECT_EQ(shown(harvestable->snowMapElementSetter.get()), !inside);
        EXPECT_EQ(shown(harvestable->groundMapElementSetter.get()), inside);
        (inside ? grassy : snowy) += 1;
    }
    EXPECT_GT(snowy, 0);
    EXPECT_GT(grassy, 0);
}

// The game brings its own camera; the look adds one only where there is none.
TEST_F(WorldLookTest, OneCameraLooksDownOnTheFireFromAboutFiftyDegrees) {
    ASSERT_EQ(game.scene().FindAll<engine::Camera>().size(), 1u);
    const engine::Camera* camera = game.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 forward = camera->transform().forward();
    EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), WorldLook::kCameraPitch, 5.0f);
    const engine::Vec3 fire = camera->WorldToScreenPoint(engine::Vec3(0.0f));
    EXPECT_NEAR(fire.x / camera->viewport.x, 0.5f, 0.25f);
    EXPECT_NEAR(fire.y / camera->viewport.y, 0.5f, 0.25f);
}

TEST_F(WorldLookTest, DressingTwiceAddsNothing) {
    const std::size_t objects = game.scene().objectCount();
    game.RunFrames(3);
    EXPECT_EQ(game.scene().objectCount(), objects);
}

}  // namespace
}  // namespace content
