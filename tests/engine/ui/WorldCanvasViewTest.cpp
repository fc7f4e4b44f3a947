// A label hung in the world over someone near the picture's edge is drawn whole, moved across the
// view no more than it must; one over someone off the picture goes with them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr Vec2 kView{720.0f, 1280.0f};
constexpr float kMargin = Canvas::kViewMargin;

class WorldCanvasViewTest : public ::testing::Test {
protected:
    WorldCanvasViewTest() {
        eye.transform().SetPosition(Vec3(0.0f, 20.0f, -15.0f));
        eye.transform().LookAt(Vec3(0.0f));
        camera.viewport = kView;

        // A 160 x 56 board with a badge hanging past its right edge, as a villager's load tag.
        label.transform().SetLocalScale(Vec3(0.025f));
        auto& rect = label.AddComponent<RectTransform>();
        rect.sizeDelta = Vec2(160.0f, 56.0f);
        canvas.renderMode = Canvas::RenderMode::WorldSpace;
        canvas.keepInView = true;
        GameObject& badge = engine.scene().CreateGameObject("badge", &label.transform());
        auto& badgeRect = badge.AddComponent<RectTransform>();
        badgeRect.anchoredPosition = Vec2(90.0f, 30.0f);
        badgeRect.sizeDelta = Vec2(36.0f);
    }

    // The label's pivot on the screen at `screen`, at the depth of the world's origin.
    void PlaceAt(Vec2 screen) {
        const float depth = camera.WorldToScreenPoint(Vec3(0.0f)).z;
        label.transform().SetPosition(camera.ScreenToWorldPoint(screen, depth));
    }

    // The drawn box of the board and its badge in screen pixels.
    struct Box {
        Vec2 low, high;
    };
    Box Drawn() {
        const Vec3 at = camera.WorldToScreenPoint(canvas.DrawnPosition(camera));
        const Vec3 unitRight =
            camera.WorldToScreenPoint(canvas.DrawnPosition(camera) + eye.transform().right() * 0.025f);
        const float perUnit = unitRight.x - at.x;
        // The board spans x -80..80, y -28..28 around its pivot; the badge below right reaches x 108, y 48.
        return {Vec2(at) + Vec2(-80.0f, -28.0f) * perUnit, Vec2(at) + Vec2(108.0f, 48.0f) * perUnit};
    }

    Engine engine;
    GameObject& eye = engine.scene().CreateGameObject("camera");
    Camera& camera = eye.AddComponent<Camera>();
    GameObject& label = engine.scene().CreateGameObject("label");
    Canvas& canvas = label.AddComponent<Canvas>();
};

TEST_F(WorldCanvasViewTest, ALabelAtTheEdgeIsDrawnWholeAndMovedNoMoreThanItMust) {
    // Which edges the drawn box must be flush with: -1 the low (left, top), 1 the high, 0 neither.
    struct Case {
        const char* where;
        Vec2 pivot;
        int flushX, flushY;
    };
    const Case cases[] = {{"left", {10.0f, 640.0f}, -1, 0},
                          {"right", {715.0f, 640.0f}, 1, 0},
                          {"top", {360.0f, 5.0f}, 0, -1},
                          {"bottom", {360.0f, 1275.0f}, 0, 1},
                          {"top-left corner", {2.0f, 2.0f}, -1, -1},
                          {"bottom-right corner", {718.0f, 1278.0f}, 1, 1}};
    for (const Case& c : cases) {
        PlaceAt(c.pivot);
        const Box box = Drawn();
        if (c.flushX != 0) {
            EXPECT_NEAR(c.flushX < 0 ? box.low.x : box.high.x, c.flushX < 0 ? kMargin : kView.x - kMargin,
                        0.5f)
                << c.where;
        }
        if (c.flushY != 0) {
            EXPECT_NEAR(c.flushY < 0 ? box.low.y : box.high.y, c.flushY < 0 ? kMargin : kView.y - kMargin,
                        0.5f)
                << c.where;
        }
        EXPECT_GE(box.low.x, kMargin - 0.5f) << c.where;
        EXPECT_LE(box.high.x, kView.x - kMargin + 0.5f) << c.where;
        EXPECT_GE(box.low.y, kMargin - 0.5f) << c.where;
        EXPECT_LE(box.high.y, kView.y - kMargin + 0.5f) << c.where;
        EXPECT_NEAR(camera.WorldToScreenPoint(canvas.DrawnPosition(camera)).z,
                    camera.WorldToScreenPoint(label.transform().position()).z, 1e-3f)
            << c.where << ": never nearer or farther";
    }
}

TEST_F(WorldCanvasViewTest, ALabelInsideTheViewOrOverSomeoneOffItOrNotKeptStaysOnItsObject) {
    struct Case {
        const char* what;
        Vec2 pivot;
        bool keep;
    };
    const Case cases[] = {{"well inside", {360.0f, 640.0f}, true},
                          {"just clear of the right edge", {515.0f, 640.0f}, true},
                          {"its object off the picture", {-30.0f, 640.0f}, true},
                          {"not asked to keep in view", {10.0f, 640.0f}, false}};
    for (const Case& c : cases) {
        canvas.keepInView = c.keep;
        PlaceAt(c.pivot);
        const Vec3 drawn = canvas.DrawnPosition(camera);
        const Vec3 own = label.transform().position();
        EXPECT_FLOAT_EQ(drawn.x, own.x) << c.what;
        EXPECT_FLOAT_EQ(drawn.y, own.y) << c.what;
        EXPECT_FLOAT_EQ(drawn.z, own.z) << c.what;
    }
}

TEST_F(WorldCanvasViewTest, ALabelWiderThanThePictureKeepsItsLeftEdgeIn) {
    label.transform().SetLocalScale(Vec3(0.5f));
    PlaceAt(Vec2(700.0f, 640.0f));
    const Vec3 at = camera.WorldToScreenPoint(canvas.DrawnPosition(camera));
    const Vec3 edge =
        camera.WorldToScreenPoint(canvas.DrawnPosition(camera) + eye.transform().right() * 0.5f);
    EXPECT_NEAR(at.x - 80.0f * (edge.x - at.x), kMargin, 0.5f);
}

}  // namespace
}  // namespace engine
