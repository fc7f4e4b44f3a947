#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;

// The root of an interface tree. A screen-space canvas covers the screen and sits above the 3D
// view; a world-space canvas is a rectangle on its object's local x/y plane in the world (canvas
// x along local x, canvas y along local -y), drawn with the scene. A canvas inside another canvas
// is an ordinary element of the outer one that can be switched off on its own. Disabling the
// component hides the tree and takes it out of hit-testing while its objects stay active.
class Canvas : public Component {
public:
    enum class RenderMode : std::uint8_t { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortOrder = 0;                        ///< among canvases of one mode, higher is on top
    float scaleFactor = 1.0f;                 ///< screen space: pixels per canvas unit [> 0]
    std::optional<Vec2> referenceResolution;  ///< screen space: when set, the scale follows the
                                              ///< screen so this size fits [each > 0]
    float matchWidthOrHeight = 0.0f;          ///< with a reference: 0 fits the width, 1 the height [0, 1]
    bool keepInView = false;                  ///< world space: drawn whole inside the picture while the
                              ///< one it hangs over is on it (a label over someone at the edge)

    // Pixels per canvas unit in screen space; 1 in world space, where the object's scale rules.
    float effectiveScale() const;
    // Its own rectangle in canvas space: the whole screen in canvas units for screen space (origin
    // at the top-left corner); for world space the size of its RectTransform around its pivot.
    Rect rect() const;
    // Whether it heads a tree of its own rather than sitting inside another canvas.
    bool isRoot() const;

    // World space: where its pivot is drawn as `camera` sees it. That is its object's position, or
    // with keepInView, while its parent's position (its own without a parent) is on the picture,
    // the position moved across the view
    // (never nearer or farther) as little as its elements need to lie `marginPixels` inside the
    // picture's edges; one wider or taller than the picture keeps its left or top edge in.
    Vec3 DrawnPosition(const Camera& camera, float marginPixels = kViewMargin) const;
    static constexpr float kViewMargin = 4.0f;  ///< pixels

    // None where the canvas cannot see the point: world space without the event system's hook,
    // or a ray that misses the canvas plane.
    std::optional<Vec2> ScreenToCanvas(Vec2 screen) const;
    // Screen space only; world space needs the camera, which the renderer holds.
    std::optional<Vec2> CanvasToScreen(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
