#include "game/ui/TurningStripesImage.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteSheet.h"

namespace game {

void TurningStripesImage::OnCreate() {
    image_ = GetComponent<engine::Image>();
    if (!image_)
        return;
    material_ = image_->material ? std::make_shared<engine::Material>(*image_->material)
                                 : std::make_shared<engine::Material>(kShader);
    image_->material = material_;
}

void TurningStripesImage::Tick() {
    if (!material_ || !image_)
        return;
    // Where the sprite lies in its texture, as shares of it; a sprite without a picture of its own
    // (or no renderer to place it) has an empty rectangle.
    engine::Vec4 position(0.0f);
    engine::Vec4 size(0.0f, 0.0f, 1.0f, 1.0f);
    const engine::SpriteSheet* sheet = scene().spriteSheet();
    if (const std::optional<engine::SpriteFrame> frame =
            sheet ? sheet->Frame(image_->sprite) : std::nullopt) {
        position = engine::Vec4(frame->position / frame->textureSize, 0.0f, 0.0f);
        size = engine::Vec4(frame->size / frame->textureSize, 1.0f, 1.0f);
    }
    engine::GlobalParameters& parameters = material_->parameters();
    parameters.SetVector("_SpriteRectPosition", position);
    parameters.SetVector("_SpriteRectSize", size);
    parameters.SetColor("_StripeColor1", stripeColor1);
    parameters.SetColor("_StripeColor2", stripeColor2);
    parameters.SetFloat("_StripeCount", stripeCount);
    parameters.SetFloat("_StripeWidth", stripeWidth);
    parameters.SetFloat("_StripeSpeed", stripeSpeed);
}

}  // namespace game
