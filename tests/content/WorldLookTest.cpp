#include <gtest/gtest.h>

#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshInstanceSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "game/buildings/FireplaceController.h"
#include "game/map/HarvestableObject.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

// Every copy a scene's instance sources draw, as the renderer would be handed them, with nothing
// out of view.
struct Copies : engine::MeshInstanceSink {
    struct Copy {
        const engine::Mesh* mesh;
        engine::Vec3 at;
        float shadowRadius;
    };
    explicit Copies(const engine::Scene& scene) {
        for (const engine::MeshInstanceSource* source : scene.renderables().instanceSources())
            source->CollectInstances(*this);
    }
    bool Sees(const engine::Vec3&, float) const override { return true; }
    void Add(const std::shared_ptr<const engine::Mesh>& mesh, const engine::Mat4& model, float shadow,
             float) override {
        copies.push_back({mesh.get(), engine::Vec3(model[3]), shadow});
    }
    std::vector<Copy> copies;
};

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
        for (const Copies::Copy& copy : Copies(game.scene()).copies)
            triangles += copy.mesh->triangleCount();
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

// At its foot each harvestable is drawn once with a shadow (its stage) and, out in the cold, once
// more without (its snow); grass grows beside those in the firelight.
TEST_F(WorldLookTest, EveryHarvestableShowsOneStageAndSnowOnlyOutsideTheFire) {
    const auto* fire = game.scene().FindFirst<game::FireplaceController>();
    ASSERT_NE(fire, nullptr);
    const Copies drawn(game.scene());
    std::size_t snowy = 0, grassy = 0;
    for (const auto* harvestable : game.scene().FindAll<game::HarvestableObject>()) {
        const engine::Vec3 foot = harvestable->transform().position();
        SCOPED_TRACE(harvestable->gameObject().name() + " at " + std::to_string(foot.x));
        const bool inside = fire->InFireRadius(foot);
        EXPECT_EQ(harvestable->visualStages.shown, harvestable->visualStages.count - 1) << "untouched: full";
        EXPECT_EQ(harvestable->snowMapElementSetter.shown(), !inside);
        EXPECT_EQ(harvestable->groundMapElementSetter.shown(), inside);
        int stages = 0, plain = 0;
        for (const Copies::Copy& copy : drawn.copies) {
            if (copy.at == foot)
                (copy.shadowRadius > 0.0f ? stages : plain) += 1;
        }
        EXPECT_EQ(stages, 1);
        EXPECT_EQ(plain, inside ? 0 : 1);
        (inside ? grassy : snowy) += 1;
    }
    EXPECT_GT(snowy, 0u);
    EXPECT_GT(grassy, 0u);
    EXPECT_EQ(drawn.copies.size(), game.scene().FindAll<game::HarvestableObject>().size() * 2);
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
