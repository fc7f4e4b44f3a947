/*
 * Projects world points to the screen and back through a camera placed in a live scene. The first
 * test pins known points and a round trip, and shows that the scene's main camera follows the
 * object's active state. The second changes one input of the view at a time and compares the
 * result with a new camera given the same state, which would expose a view kept from before the
 * change.
 */
#include <gtest/gtest.h>

#include <functional>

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
    // The z of a screen point is its distance along the view: from (0, 20, -15) to the origin that
    // is sqrt(400 + 225) = 25. The origin is looked at directly, so it lands in the middle of the
    // 1080 by 1920 viewport.
    EXPECT_NEAR(centre.z, 25, 1e-3);

    for (const Vec2 screen : {Vec2(100, 200), Vec2(1000, 1800), Vec2(540, 960)}) {
        // The depth is given apart from the pixel, since a pixel alone stands for a whole ray. The
        // same 12 must come back as z.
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

// A camera converts many points through one view: whatever of it changes between two conversions
// (its place, its turn or its parent's, its lens, the viewport), the next one sees it, exactly as
// a camera made afresh in that state does.
TEST(Camera, AConversionAfterAnyChangeMatchesAFreshCamera) {
    Engine engine;
    GameObject& rig = engine.scene().CreateGameObject("rig");
    GameObject& object = engine.scene().CreateGameObject("camera", &rig.transform());
    object.transform().SetPosition(Vec3(0, 20, -15));
    object.transform().LookAt(Vec3(0, 0, 0));
    Camera& camera = object.AddComponent<Camera>();
    const Vec3 point(3, 1, 4);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"moved", [&] { object.transform().SetPosition(Vec3(2, 18, -14)); }},
        {"turned", [&] { object.transform().LookAt(Vec3(1, 0, 2)); }},
        {"parent turned", [&] { rig.transform().SetLocalRotation(EulerDegrees(Vec3(0, 30, 0))); }},
        {"parent moved", [&] { rig.transform().SetLocalPosition(Vec3(5, 0, 0)); }},
        {"field of view", [&] { camera.fieldOfView = 55.0f; }},
        {"near clip", [&] { camera.nearClip = 1.0f; }},
        {"far clip", [&] { camera.farClip = 50.0f; }},
        {"viewport", [&] { camera.viewport = Vec2(1280, 720); }},
    };
    // Changes pile up: each round keeps those of the rounds before it, and the twin copies the
    // state as it then stands.
    for (const auto& one : changes) {
        // Converts once before the change, so that any view the camera keeps is already built and
        // would be stale afterwards. The first move alone shifts the camera by 3 units, which a
        // stale view could not hide.
        camera.WorldToScreenPoint(point);
        one.change();
        // A separate engine keeps the twin out of the tested camera's scene. It has no parent, so
        // it takes the world pose, in which the rig's turn and place are already included.
        Engine other;
        GameObject& fresh = other.scene().CreateGameObject("fresh");
        fresh.transform().SetPosition(object.transform().position());
        fresh.transform().SetRotation(object.transform().rotation());
        Camera& twin = fresh.AddComponent<Camera>();
        twin.fieldOfView = camera.fieldOfView;
        twin.nearClip = camera.nearClip;
        twin.farClip = camera.farClip;
        twin.viewport = camera.viewport;
        const Vec3 seen = camera.WorldToScreenPoint(point);
        const Vec3 expected = twin.WorldToScreenPoint(point);
        EXPECT_NEAR(seen.x, expected.x, 1e-2) << one.what;
        EXPECT_NEAR(seen.y, expected.y, 1e-2) << one.what;
        EXPECT_NEAR(seen.z, expected.z, 1e-4) << one.what;
    }
}

}  // namespace
}  // namespace engine
