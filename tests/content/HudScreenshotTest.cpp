// The HUD as drawn off-screen on a portrait phone and a landscape window: the main controls show
// over the village where the layout puts them, and a press of the build button with its price in
// hand turns it to its building face.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/WindowFrontEnd.h"
#include "content/IconDesigns.h"
#include "content/WorldLook.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneScaler.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/progression/UpgradeCraftCanvas.h"
#include "game/villagers/VillagersManager.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

using engine::Picture;
using engine::Vec2;

int Difference(const Picture::Pixel& a, const Picture::Pixel& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

class HudScreenshotTest : public testing_support::OffscreenGlTest,
                          public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (IsSkipped())
            return;
        size = GetParam();
        script = &game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(size)));
        game.RunFor(0.5);
        scene3d = std::make_unique<engine::SceneRenderer>(ShaderDirectory());
        ui = std::make_unique<engine::UiRenderer>(ShaderDirectory(), app::InstalledFontFiles(),
                                                  content::IconDesigns());
        target = std::make_unique<engine::OffscreenTarget>(size);
    }

    Picture Draw(bool withHud) {
        engine::Camera* camera = game.scene().mainCamera();
        if (camera)
            camera->viewport = Vec2(size);
        target->Bind();
        scene3d->Render(game.scene(), size);
        if (withHud)
            ui->RenderScreen(game.scene(), size);
        return target->Read();
    }

    // A point of an element, as a fraction of its rectangle, in screen pixels.
    Vec2 PointOf(const std::string& name, Vec2 fraction = Vec2(0.5f)) {
        return PointOf(*game.scene().FindByName(name)->GetComponent<engine::RectTransform>(), fraction);
    }
    static Vec2 PointOf(const engine::RectTransform& element, Vec2 fraction) {
        const engine::RectTransform* rect = &element;
        const auto corners = rect->CanvasCorners();  // top-left, top-right, bottom-right, bottom-left
        const Vec2 local =
            corners[0] + (corners[1] - corners[0]) * fraction.x + (corners[3] - corners[0]) * fraction.y;
        return *rect->canvas()->CanvasToScreen(local);
    }
    static Picture::Pixel At(const Picture& image, Vec2 point) {
        return image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    testing_support::GameHarness game;
    glm::ivec2 size{0};
    engine::ScriptedInput* script = nullptr;
    std::unique_ptr<engine::SceneRenderer> scene3d;
    std::unique_ptr<engine::UiRenderer> ui;
    std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_P(HudScreenshotTest, TheMainControlsAreDrawnOverTheVillage) {
    const Picture village = Draw(false);
    const Picture hud = Draw(true);
    for (const char* name : {"BigButton", "MoneyCounter", "UpgradeCraftButton", "WorldMenuButton"}) {
        // Off the centre, clear of icons and labels: the control's own face.
        const Vec2 point = PointOf(name, Vec2(0.5f, 0.12f));
        EXPECT_GT(Difference(At(hud, point), At(village, point)), 60) << name;
    }
    const Vec2 corner(static_cast<float>(size.x) - 20.0f, 20.0f);
    EXPECT_LT(Difference(At(hud, corner), At(village, corner)), 12) << "the options corner is left free";
}

TEST_P(HudScreenshotTest, PressingTheBuildButtonWithItsPriceShowsTheBuildingFace) {
    game::BuildingManager& buildings = *game::BuildingManager::Current();
    const auto& cost = buildings.GetCurrentBuildingRequest()
                           .BuildingElement->GetNeedBuildingLevelData()
                           .resourceCost.resourcesNeeds.front();
    game::VillagersManager::Current()
        ->VillagerInventories(cost.neededResource->resourceType)
        .front()
        ->AddResource(cost.needAmount);
    game.RunFor(0.1);
    // The building face is hidden until the press; its fill covers it from the left.
    const Vec2 fillPoint = PointOf(
        *game::BigButtonSystem::Instance->fillImage->GetComponent<engine::RectTransform>(), Vec2(0.1f, 0.5f));
    const Picture before = Draw(true);

    const Vec2 button = PointOf("BigButton");
    script->Press(button);
    script->NextFrame();
    script->Release();
    game.RunFor(1.2);  // two thirds of the fill
    ASSERT_TRUE(game::BigButtonSystem::Instance->buildingInProgression());
    const Picture during = Draw(true);
    const Picture::Pixel fill = At(during, fillPoint);
    EXPECT_GT(fill[0], 220) << "the cream fill of the building face";
    EXPECT_GT(fill[1], 200);
    EXPECT_GT(Difference(fill, At(before, fillPoint)), 60) << "the preparing face is gone";
}

// The window's frame with the upgrade panel open, its scene at the game's render scale: what the
// opaque panel hides is neither shaded in the scene, nor stretched onto the screen, nor drawn in
// the interface under it; the screen's quads drawn a kind at a time by the program for that kind
// alone; and the picture is the one drawn with everything by the program for every kind, over a
// screen that held another colour before.
TEST_P(HudScreenshotTest, AnOpenPanelLeavesOutWhatItHidesAndThePictureStaysTheSame) {
    game.scene().CreateGameObject("WorldLook").AddComponent<WorldLook>();
    for (game::UpgradeCraftCanvas* panel : game.scene().FindAll<game::UpgradeCraftCanvas>())
        panel->DisplayUpgradeCraftPanelCanvas();
    game.RunFor(1.0);
    game.scene().mainCamera()->viewport = Vec2(size);
    engine::SceneScaler scaler;
    const auto frame = [&](bool cullHidden, bool byKind) {
        ui->cullHidden = cullHidden;
        ui->byKind = byKind;
        target->Bind();
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        app::DrawFrame(game.scene(), *scene3d, *ui, scaler, size, 0.75f, target->framebuffer());
        return target->Read();
    };
    const Picture everything = frame(false, false);
    struct Case {
        bool cullHidden;
        bool byKind;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "cull " << c.cullHidden << ", by kind " << c.byKind);
        const Picture drawn = frame(c.cullHidden, c.byKind);
        if (c.cullHidden) {
            EXPECT_FALSE(scene3d->hiddenRects.empty()) << "the scene is masked under the panel";
            EXPECT_GT(ui->screenBatch().OpaqueRects().size(), 0u);
        }
        if (c.byKind) {
            EXPECT_GT(ui->screenBatch().runs().size(), 2u) << "the quads go out a kind at a time";
        }
        int differing = 0;
        for (std::size_t i = 0; i < everything.rgba.size(); ++i)
            differing += everything.rgba[i] != drawn.rgba[i];
        EXPECT_EQ(differing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, HudScreenshotTest,
                         ::testing::Values(glm::ivec2(720, 1280), glm::ivec2(1280, 720)));

}  // namespace
}  // namespace content
