/*
 * Gives UI tests a running engine, a scripted pointer and a root canvas, with helpers that build
 * elements and compare rectangles. The data members are initialised in the order they are declared
 * and lean on the ones above them: the scene comes from the engine, the input backend goes into
 * the scene, and the canvas is built in it. The constructor then runs one frame; after that a test
 * scripts input and calls Frame to let it take effect.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A 1000 x 800 screen with one screen-space canvas at scale 1, driven by scripted input.
class UiTestScene : public ::testing::Test {
public:
    static constexpr float kScreenWidth = 1000.0f;
    static constexpr float kScreenHeight = 800.0f;

    UiTestScene() { Frame(); }  // the screen size arrives with the first frame

    void Frame(int count = 1) { runner.RunFrames(static_cast<std::uint64_t>(count)); }

    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& object = scene.CreateGameObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // An element pinned by its top-left corner at `topLeft` of its parent, with an image.
    GameObject& MakeElement(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                            bool withImage = true) {
        GameObject& object = scene.CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the whole size, and the zero pivot makes
        // anchoredPosition the corner itself: topLeft (10, 20) with size (100, 50) covers x
        // 10..110 and y 20..70 of the parent.
        rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        rect.anchoredPosition = topLeft;
        rect.sizeDelta = size;
        if (withImage)
            object.AddComponent<Image>();
        return object;
    }

    static Rect CanvasBounds(const RectTransform& rect) {
        const auto corners = rect.CanvasCorners();
        // Starting from a real corner rather than from zero keeps the origin out of the box when
        // the element lies away from it.
        Vec2 low = corners[0];
        Vec2 high = corners[0];
        for (const Vec2& corner : corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return {low, high - low};
    }

    Engine engine;
    Scene& scene = engine.scene();
    // Ownership of the backend passes to the scene's input; this reference is what tests use to
    // script it.
    ScriptedInput& script =
        scene.input().SetBackend(std::make_unique<ScriptedInput>(Vec2(kScreenWidth, kScreenHeight)));
    HeadlessRunner runner{engine};
    GameObject& canvas = MakeCanvas("Canvas");
};

// Rectangles equal to a hundredth of a unit: enough for pixels, forgiving of float sums.
inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected) {
    const float e = 0.01f;
    if (std::abs(actual.min.x - expected.min.x) < e && std::abs(actual.min.y - expected.min.y) < e &&
        std::abs(actual.size.x - expected.size.x) < e && std::abs(actual.size.y - expected.size.y) < e) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got min (" << actual.min.x << ", " << actual.min.y << ") size (" << actual.size.x << ", "
           << actual.size.y << "), want min (" << expected.min.x << ", " << expected.min.y << ") size ("
           << expected.size.x << ", " << expected.size.y << ")";
}

}  // namespace engine
