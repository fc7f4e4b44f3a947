#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/LoadingManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
}

namespace game {

// An iris: the mask is the hole the game shows through. Covering shrinks it from maxScale to 0,
// uncovering grows it back, linearly, in unscaled time.
class DefaultLoadingScreen : public engine::LoadingScreen {
public:
    static constexpr double kAnimationTime = 0.5;
    static constexpr float kMaxScale = 5.0f;

    engine::Handle<engine::GameObject> mask;  ///< scaled on all three axes
    double animationTime = kAnimationTime;    ///< seconds [> 0]
    float maxScale = kMaxScale;               ///< wide open [> 0]

    engine::Routine FadeIn() override;
    engine::Routine FadeOut() override;
    bool covering() const override;

private:
    engine::Routine Animate(float from, float to);
    void SetScale(float scale);
};

// Draws the black around the mask's hole with plain rectangles (a stack of strips makes the round
// edge), so the iris needs no texture. Laid out after every frame's animation; hidden entirely
// once the hole is wide open.
class IrisCover : public engine::Component {
public:
    static constexpr int kStrips = 64;  ///< strips across the hole: more make a rounder edge [>= 1]

    engine::Handle<engine::RectTransform> mask;  ///< the hole: its width at scale 1 is the diameter
    engine::Handle<engine::Graphic> title;       ///< shown on the closed iris, fading as it opens
    float openScale = DefaultLoadingScreen::kMaxScale;
    engine::Color color{0.05f, 0.04f, 0.06f, 1.0f};

    void OnCreate() override;
    void LateTick() override;

private:
    engine::Image& Bar();
    void Place(std::size_t index, float left, float top, float right, float bottom);

    engine::Handle<engine::Canvas> canvas_;
    std::vector<engine::Handle<engine::Image>> bars_;
};

}  // namespace game
