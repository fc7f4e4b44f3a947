#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace game {

// Moving stripes over the image it sits on (a building site's tape while it is being built). The
// image gets a material of its own when created, a copy of the one it had (or a fresh stripes
// material), so that other images sharing that material keep their look; the stripes' values go
// onto the copy every frame.
class TurningStripesImage : public engine::Component {
public:
    static constexpr const char* kShader = "ui_stripes";

    engine::Color stripeColor1{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color stripeColor2{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float stripeCount = 1.0f;  ///< bands across the image [> 0]
    float stripeWidth = 0.1f;  ///< a band's share of its period [0, 1]
    float stripeSpeed = 1.0f;  ///< periods a second

    void OnCreate() override;
    void Tick() override;

    // The image's own copy; null without an image.
    const engine::Material* material() const { return material_.get(); }

private:
    engine::Image* image_ = nullptr;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace game
