#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

TEST(Camera, ScreenAndWorldConversionsAgree) {
    Engine engine;
    GameObject& object = engine.scene().CreateGameObject("camera");
    object.transform().SetPosition(Vec3(0, 20, -15));
    object.transform().LookAt(Vec3(0, 0, 0));
    Camera& camera = object.AddComponent<Camera>();
    camera.viewport = Vec2(1080, 1920);
    EXPECT_EQ(engine.scene().mainCamera(), &camera);

    const Vec3 centre = camera.WorldToScreenPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(centre.x, 540, 0.5);
    EXPECT_NEAR(centre.y, 960, 0.5);
    EXPECT_NEAR(centre.z, 25, 1e-3);

    for (const Vec2 screen : {Vec2(100, 200), Vec2(1000, 1800), Vec2(540, 960)}) {
        const Vec3 world = camera.ScreenToWorldPoint(screen, 12.0f);
        const Vec3 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 0.05);
        EXPECT_NEAR(back.y, screen.y, 0.05);
        EXPECT_NEAR(back.z, 12.0f, 1e-3);
    }
    // A point to the right on screen lies to the camera's right.
    EXPECT_GT(camera.WorldToScreenPoint(object.transform().right() * 5.0f).x, 540);

    object.SetActive(false);
    EXPECT_EQ(engine.scene().mainCamera(), nullptr);
}

}  // namespace
}  // namespace engine
