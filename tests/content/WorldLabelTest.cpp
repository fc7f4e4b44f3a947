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
#include "tests/support/GameHarness.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// Pixels from the top to the bottom of a world-space text's line, centred on its rectangle.
float ScreenHeight(const engine::Text& text, const engine::Camera& camera) {
    const auto* rect = text.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect->canvas();
    const auto corners = rect->CanvasCorners();
    Vec2 centre(0.0f);
    for (const Vec2& corner : corners)
        centre += corner * 0.25f;
    const engine::Mat4& toWorld = canvas->transform().localToWorld();
    // Canvas y runs along the canvas object's local -y.
    auto world = [&](Vec2 at) { return Vec3(toWorld * engine::Vec4(at.x, -at.y, 0.0f, 1.0f)); };
    const Vec3 top = camera.WorldToScreenPoint(world(centre - Vec2(0.0f, text.fontSize * 0.5f)));
    const Vec3 bottom = camera.WorldToScreenPoint(world(centre + Vec2(0.0f, text.fontSize * 0.5f)));
    return std::hypot(top.x - bottom.x, top.y - bottom.y);
}

class WorldLabelTest : public ::testing::TestWithParam<Vec2> {};

TEST_P(WorldLabelTest, VillagerLoadsAndConstructionCountersAreAsTallAsTheSmallestHudText) {
    testing_support::GameHarness game;
    game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(GetParam()));
    game.RunFor(4.0);  // the villagers are out and the camera has settled
    engine::Camera* camera = game.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->viewport = GetParam();

    float smallestHud = 1e9f;
    int labels = 0;
    for (const engine::Text* text : game.scene().FindAll<engine::Text>(true)) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (canvas && canvas->renderMode == engine::Canvas::RenderMode::ScreenSpace)
            smallestHud = std::min(smallestHud, text->fontSize * canvas->effectiveScale());
    }
    for (const engine::Text* text : game.scene().FindAll<engine::Text>()) {
        const auto* rect = text->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        if (!canvas || !canvas->isActiveAndEnabled() ||
            canvas->renderMode != engine::Canvas::RenderMode::WorldSpace ||
            text->gameObject().name() != "Count")
            continue;
        ++labels;
        EXPECT_GE(ScreenHeight(*text, *camera), smallestHud)
            << canvas->gameObject().name() << " on " << canvas->transform().parent()->gameObject().name();
    }
    EXPECT_GE(labels, 1) << "the villagers' loads are there";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, WorldLabelTest,
                         ::testing::Values(Vec2(720.0f, 1280.0f), Vec2(1280.0f, 720.0f)));

}  // namespace
}  // namespace content
