/*
 * Checks that an image with turning stripes draws with a material of its own and that the stripe
 * settings reach that material each frame. The stripes component takes a copy of the image's
 * material, or makes a new one if there is none, and puts it on the image. The tests then change
 * the component or the scene's sprite sheet, run a frame and read the parameters back from the
 * copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/SpriteSheet.h"
#include "game/ui/TurningStripesImage.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

// One icon, "Tape", 32 x 16 pixels at (64, 128) of a 1024 x 512 texture.
class OneIconSheet : public engine::SpriteSheet {
public:
    std::optional<engine::SpriteFrame> Frame(std::string_view sprite) const override {
        if (sprite != "Tape")
            return std::nullopt;
        // Position, size and texture size, in pixels; the component turns them into shares of the
        // texture.
        return engine::SpriteFrame{{64.0f, 128.0f}, {32.0f, 16.0f}, {1024.0f, 512.0f}};
    }
};

class TurningStripesImageTest : public UiFixture {
protected:
    // An image with `material`, and stripes on it.
    TurningStripesImage& Striped(std::shared_ptr<engine::Material> material, const char* sprite = "Tape") {
        // The image has its sprite and material before the stripes are added. The builder moves
        // the material out of the parameter, which is fine for one run; the caller's own pointer
        // is untouched, as the parameter is a copy.
        engine::GameObject& object = Make("Striped", [&](engine::GameObject& made) {
            auto& image = made.AddComponent<engine::Image>();
            image.sprite = sprite;
            image.material = std::move(material);
            made.AddComponent<TurningStripesImage>();
        });
        return *object.GetComponent<TurningStripesImage>();
    }
    // A parameter that was never set reads as -1 in each component, a value no test expects, so it
    // fails the comparison and does not pass for a zero.
    static engine::Vec4 Vector(const engine::Material& material, std::string_view name) {
        return material.parameters().GetVector(name).value_or(engine::Vec4(-1.0f));
    }

    // The scene is given only its address. The test that sets it puts the scene back to no sheet
    // before it ends.
    OneIconSheet sheet;
};

TEST_F(TurningStripesImageTest, TheImageGetsACopyOfItsMaterialAndTheSharedOneIsLeftAlone) {
    const auto shared = std::make_shared<engine::Material>("ui_stripes");
    shared->parameters().SetFloat("_Glow", 0.5f);
    TurningStripesImage& stripes = Striped(shared);
    const engine::Image& image = *stripes.GetComponent<engine::Image>();
    ASSERT_NE(image.material, nullptr);
    EXPECT_NE(image.material, shared);
    EXPECT_EQ(image.material.get(), stripes.material());
    EXPECT_EQ(image.material->parameters().GetFloat("_Glow"), 0.5f) << "a copy keeps what the material held";
    // The values are written during a frame, so without this one the check that the shared
    // material lacks them would prove nothing.
    Frame();
    EXPECT_FALSE(shared->parameters().GetFloat("_StripeCount"))
        << "the shared material never gets the values";

    // An image without a material gets a stripes material of its own.
    EXPECT_EQ(Striped(nullptr).material()->shader(), TurningStripesImage::kShader);
}

TEST_F(TurningStripesImageTest, EveryFrameTheSevenValuesReachTheCopy) {
    scene.SetSpriteSheet(&sheet);
    TurningStripesImage& stripes = Striped(nullptr);
    Frame();
    // The reference is kept across both frames, so the later checks also show that the same copy
    // is updated and not replaced.
    const engine::Material& material = *stripes.material();
    // 64 / 1024 = 0.0625 across and 128 / 512 = 0.25 down.
    EXPECT_EQ(Vector(material, "_SpriteRectPosition"), engine::Vec4(0.0625f, 0.25f, 0.0f, 0.0f));
    // 32 / 1024 and 16 / 512 both give 0.03125; the last two components are 1 with or without a
    // sheet.
    EXPECT_EQ(Vector(material, "_SpriteRectSize"), engine::Vec4(0.03125f, 0.03125f, 1.0f, 1.0f));
    const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    EXPECT_EQ(material.parameters().GetColor("_StripeColor1"), black);
    EXPECT_EQ(material.parameters().GetColor("_StripeColor2"), yellow);
    EXPECT_EQ(material.parameters().GetFloat("_StripeCount"), 1.0f);
    EXPECT_EQ(material.parameters().GetFloat("_StripeWidth"), 0.1f);
    EXPECT_EQ(material.parameters().GetFloat("_StripeSpeed"), 1.0f);

    // A change shows the next frame, and so does the loss of the sprite sheet.
    stripes.stripeSpeed = -2.0f;
    stripes.stripeColor2 = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    scene.SetSpriteSheet(nullptr);
    Frame();
    EXPECT_EQ(material.parameters().GetFloat("_StripeSpeed"), -2.0f);
    EXPECT_EQ(material.parameters().GetColor("_StripeColor2"), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(Vector(material, "_SpriteRectPosition"), engine::Vec4(0.0f));
    EXPECT_EQ(Vector(material, "_SpriteRectSize"), engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f))
        << "no picture to place the stripes in";
}

}  // namespace
}  // namespace game
