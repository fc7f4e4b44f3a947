// Labels hung in the world that show (villagers' loads, construction counters) as a phone sees them: no
// smaller on the screen than the smallest text of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Pixels from the top to the bottom of a world-space text's line, centred on its rectangle.
float ScreenHeight(const engine::Text& text, const engine::Camera& camera) {
    // The text needs a RectTransform on a canvas; the caller has checked both before asking for a
    // height.
    const auto* rect = text.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect->canvas();
    const auto corners = rect->CanvasCorners();
    // The mean of the four corners is the centre wherever the rectangle's pivot lies.
    Vec2 centre(0.0f);
    for (const Vec2& corner : corners)
        centre += corner * 0.25f;
    const engine::Mat4& toWorld = canvas->transform().localToWorld();
    // Canvas y runs along the canvas object's local -y.
    auto world = [&](Vec2 at) { return Vec3(toWorld * engine::Vec4(at.x, -at.y, 0.0f, 1.0f)); };
    // Half the font size up and down from the centre gives the two ends of the line. Canvas y
    // grows downwards, so the top is the smaller value: around 0 with a font size of 40 it is -20,
    // which the conversion turns into +20 in local space.
    const Vec3 top = camera.WorldToScreenPoint(world(centre - Vec2(0.0f, text.fontSize * 0.5f)));
    const Vec3 bottom = camera.WorldToScreenPoint(world(centre + Vec2(0.0f, text.fontSize * 0.5f)));
    // Takes the full distance between the projected ends, so a label that is tilted on the screen
    // is not measured too short.
    return std::hypot(top.x - bottom.x, top.y - bottom.y);
}

// The parameter is the screen size in pixels; each test gives it both to the scripted input and to
// the camera's viewport, so that the two agree.
class WorldLabelTest : public ::testing::TestWithParam<Vec2> {};

TEST_P(WorldLabelTest, VillagerLoadsAndConstructionCountersAreAsTallAsTheSmallestHudText) {
    testing_support::GameHarness game;
    game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam()));
    game.RunFor(4.0);  // the villagers are out and the camera has settled
    engine::Camera* camera = game.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->viewport = GetParam();

    // If no screen-space text were found this would stay huge and the labels would fail, not pass
    // by default.
    float smallestHud = 1e9f;
    int labels = 0;
    // The font size times the canvas's effective scale puts the HUD's text in screen pixels, the
    // unit ScreenHeight returns.
    for (const engine::Text* text : game.scene().FindAll<engine::Text>(true)) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace)
            smallestHud = std::min(smallestHud, text->fontSize * canvas->effectiveScale());
    }
    for (const engine::Text* text : game.scene().FindAll<engine::Text>()) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        // Leaves the labels that count: named "Count", on an enabled world-space canvas. Texts
        // without a canvas are skipped before it is used.
        if (!canvas || !canvas->isActiveAndEnabled() ||
            canvas->renderMode != engine::Canvas::RenderMode::WorldSpace ||
            text->gameObject().name() != "Count")
            continue;
        ++labels;
        EXPECT_GE(ScreenHeight(*text, *camera), smallestHud)
            << canvas->gameObject().name() << " on " << canvas->transform().parent()->gameObject().name();
    }
    // Without a label the loop above would check nothing and still pass.
    EXPECT_GE(labels, 1) << "the villagers' loads are there";
}

TEST_P(WorldLabelTest, AVillagerAtTheScreensEdgeShowsItsWholeLoad) {
    testing_support::GameHarness game;
    const Vec2 screen = GetParam();
    game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(screen));
    game.RunFor(4.0);
    engine::Camera* camera = game.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->viewport = screen;
    const std::vector<game::Villager*> villagers = game.scene().FindAll<game::Villager>();
    ASSERT_FALSE(villagers.empty());
    const game::VillagerInventoryCanvas* tag = villagers.front()->_inventoryCanvas.get();
    ASSERT_NE(tag, nullptr);
    const engine::Canvas* canvas = tag->GetComponent<engine::Canvas>();
    engine::Transform& eye = camera->transform();
    // The camera's settled place is kept as the starting point for each of the slides below.
    const Vec3 home = eye.position();
    // The camera slides so that the villager stands a few pixels inside each edge in turn.
    for (const Vec2 spot : {Vec2(6.0f, screen.y * 0.5f), Vec2(screen.x - 6.0f, screen.y * 0.5f),
                            Vec2(screen.x * 0.5f, 40.0f), Vec2(screen.x * 0.5f, screen.y - 6.0f)}) {
        // Back to the start before measuring: the slide is worked out from what the camera sees at
        // home and added to home, so a position left from the previous spot would spoil it.
        eye.SetPosition(home);
        const Vec3 feet = villagers.front()->transform().position();
        // The depth of the feet is needed to turn a pixel into a world point at the same distance
        // from the camera.
        const float depth = camera->WorldToScreenPoint(feet).z;
        // Moves the camera by the gap between the feet and the point now seen at the spot, without
        // turning it. If that point is at x = 2 and the feet at x = 3, the camera goes 1 along x
        // and the feet appear at the spot.
        eye.SetPosition(home + feet - camera->ScreenToWorldPoint(spot, depth));
        // Drawn facing the camera: canvas x along its right, canvas y down its up.
        const Vec3 drawn = canvas->DrawnPosition(*camera);
        const Vec3 scale = canvas->transform().lossyScale();
        // Both the tag's own rectangle and that of its text are checked, since the text's could
        // reach past the tag's.
        for (const engine::RectTransform* rect :
             {tag->GetComponent<engine::RectTransform>(),
              tag->collectedResourcesText->GetComponent<engine::RectTransform>()}) {
            // Corners are laid out from the drawn position along the camera's axes, scaled to
            // world units; up is subtracted because canvas y runs down.
            for (const Vec2& corner : rect->CanvasCorners()) {
                const Vec3 world =
                    drawn + eye.right() * (corner.x * scale.x) - eye.up() * (corner.y * scale.y);
                const Vec3 at = camera->WorldToScreenPoint(world);
                EXPECT_TRUE(at.x >= 0.0f && at.x <= screen.x && at.y >= 0.0f && at.y <= screen.y)
                    << rect->gameObject().name() << " corner at " << at.x << ", " << at.y
                    << " with the villager at " << spot.x << ", " << spot.y;
            }
        }
    }
}

// Runs each test above once per shape, as the width and the height limit the labels differently.
INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, WorldLabelTest,
                         ::testing::Values(Vec2(720.0f, 1280.0f), Vec2(1280.0f, 720.0f)));

}  // namespace
}  // namespace content
