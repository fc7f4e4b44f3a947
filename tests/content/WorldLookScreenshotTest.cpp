// World 1 as the player sees it, drawn off-screen through the game's own camera: what a person
// would check on a screenshot, asked of sampled pixels rather than of a stored image.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagersManager.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

using engine::Picture;
using engine::Vec3;

constexpr glm::ivec2 kSize{320, 180};

float Brightness(const Picture::Pixel& p) {
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
}

// Lit ground and leaves lean green; the fog is a cool blue-grey.
bool LooksLit(const Picture::Pixel& p) {
    return p[1] > p[2];
}

class WorldLookScreenshotTest : public testing_support::OffscreenGlTest {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (IsSkipped())
            return;
        game = std::make_unique<testing_support::GameHarness>();
        game->scene().CreateGameObject("WorldLook").AddComponent<WorldLook>();
        game->RunFor(1.0);
        renderer = std::make_unique<engine::SceneRenderer>(ShaderDirectory());
        target = std::make_unique<engine::OffscreenTarget>(kSize);
    }

    engine::Camera& Camera() {
        engine::Camera* camera = game->scene().mainCamera();
        EXPECT_NE(camera, nullptr);
        camera->viewport = engine::Vec2(kSize);
        return *camera;
    }
    Picture Draw() {
        Camera();
        target->Bind();
        renderer->Render(game->scene(), kSize);
        return target->Read();
    }
    // The pixel a world point lands on, if it lands in the picture.
    std::optional<Picture::Pixel> PixelAt(const Picture& image, const Vec3& world) {
        const Vec3 screen = Camera().WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        if (screen.z <= 0.0f || x < 0 || y < 0 || x >= image.width || y >= image.height)
            return std::nullopt;
        return image.At(x, y);
    }
    // Of the ground points on a circle round the fire that the camera sees, the share that looks lit.
    float LitShareOfCircle(const Picture& image, float radius) {
        int seen = 0, lit = 0;
        for (int i = 0; i < 72; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / 72.0f;
            if (const auto p = PixelAt(image, Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius)) {
                ++seen;
                lit += LooksLit(*p) ? 1 : 0;
            }
        }
        EXPECT_GT(seen, 12) << "the camera should see much of the circle of radius " << radius;
        return seen ? static_cast<float>(lit) / static_cast<float>(seen) : 0.0f;
    }

    std::unique_ptr<testing_support::GameHarness> game;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_F(WorldLookScreenshotTest, AtStartTheFireLitCentreIsBrighterThanTheFoggedCorners) {
    const Picture image = Draw();
    const auto centre = PixelAt(image, Vec3(2.0f, 0.0f, -3.0f));  // open ground beside the fire
    ASSERT_TRUE(centre);
    EXPECT_TRUE(LooksLit(*centre));
    const Picture::Pixel corners[] = {image.At(1, 1), image.At(kSize.x - 2, 1), image.At(1, kSize.y - 2),
                                      image.At(kSize.x - 2, kSize.y - 2)};
    for (const auto& corner : corners) {
        EXPECT_GT(Brightness(*centre), Brightness(corner) + 0.04f);
        EXPECT_FALSE(LooksLit(corner)) << "the corners lie in the fog";
    }
}

TEST_F(WorldLookScreenshotTest, TheFirstFireplaceLevelLightsAWiderRing) {
    game::BuildingManager& buildings = *game::BuildingManager::Current();
    const game::FireplaceController& fire = *game->scene().FindFirst<game::FireplaceController>();
    const float before = fire.GetActiveRadius();
    // Between the first ring's edge and the second's.
    const float probe = before + 4.0f;
    EXPECT_LT(LitShareOfCircle(Draw(), probe), 0.2f);

    // The requests up to the fire's first level, each paid from its reserve, or from what the
    // villagers carry while the reserve is not built.
    for (bool fire = false; !fire;) {
        game::BuildingElement& element = *buildings.GetCurrentBuildingRequest().BuildingElement;
        fire = &element == buildings.GetFirecampBuildingElement();
        const auto& cost = element.GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front();
        const game::ResourceTypeEnum type = cost.neededResource->resourceType;
        game::Reserve* reserve =
            game::World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(type);
        if (reserve && reserve->HasBeenBuilt()) {
            reserve->AddResourceInReserve(type, cost.needAmount);
        } else {
            game::VillagersManager::Current()->VillagerInventories(type).front()->AddResource(
                cost.needAmount);
        }
        ASSERT_TRUE(buildings.StartCurrentRequest());
        // Construction, and after the fire its growth, the fog's sweep and the camera's return.
        game->RunFor(game::BuildingElement::kConstructionSeconds + (fire ? 6.0 : 0.1));
    }
    ASSERT_GT(fire.GetActiveRadius(), probe + 1.0f);
    EXPECT_GT(LitShareOfCircle(Draw(), probe), 0.8f);
}

TEST_F(WorldLookScreenshotTest, AVillagerIsDrawnWhereItsAgentStands) {
    game->RunFor(0.5);  // out of the house and on its way
    const std::vector<game::Villager*> villagers = game::VillagersManager::Current()->Villagers();
    ASSERT_FALSE(villagers.empty());
    engine::GameObject& villager = villagers.front()->gameObject();
    const Vec3 feet = villager.transform().position();
    // The game's camera, held high over the villager for this picture, so that no roof or crown
    // stands between them.
    engine::Transform& eye = Camera().transform();
    eye.SetPosition(feet + Vec3(0.0f, 14.0f, -2.0f));
    eye.LookAt(feet);
    const Vec3 body = feet + Vec3(0.0f, 0.8f, 0.0f);

    const Picture image = Draw();
    const auto shown = PixelAt(image, body);
    ASSERT_TRUE(shown);
    // The same pixel with the villager's looks switched off is the ground under it.
    for (engine::Transform* child : villager.transform().children()) {
        if (child->gameObject().name().starts_with("Skin"))
            child->gameObject().SetActive(false);
    }
    const auto ground = PixelAt(Draw(), body);
    ASSERT_TRUE(ground);
    EXPECT_TRUE(LooksLit(*ground)) << "the villager stands on lit ground";
    const int difference = std::abs((*shown)[0] - (*ground)[0]) + std::abs((*shown)[1] - (*ground)[1]) +
                           std::abs((*shown)[2] - (*ground)[2]);
    EXPECT_GT(difference, 60) << "the villager's pixel should not be ground-coloured";
}

}  // namespace
}  // namespace content
