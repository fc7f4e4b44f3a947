/*
 * Draws small scenes into an off-screen target and judges the renderer by the pixels read back and
 * by its counts of objects, draw calls and triangles. A test places a camera and some things, then
 * Draw binds the target, renders and reads the picture. A change to the scene or its globals
 * therefore shows only after another Draw, which also replaces the counts. Colours are compared
 * loosely, not as exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "content/LowPolyModels.h"
#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalParameters.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/OffscreenGl.h"

namespace engine {
namespace {

constexpr glm::ivec2 kSize{160, 120};

// The weights add up to 1, so white gives 1 and black 0. The margin of 0.05 used below is about 13
// of 255 grey levels.
float Brightness(const Picture::Pixel& p) {
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
}

std::shared_ptr<const Mesh> Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

std::shared_ptr<const Mesh> RedBox() {
    MeshBuilder builder;
    builder.SetColor(Color{1.0f, 0.0f, 0.0f});
    // The centre is half a unit above the object's position, which is why the tests aim there to
    // hit a box.
    builder.Box(Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f));
    return Share(builder.Build());
}

class SceneRendererTest : public testing_support::OffscreenGlTest {
protected:
    // A camera 50° above the origin, 30 units away, like the game's.
    Camera& PlaceCamera() {
        GameObject& holder = scene.CreateGameObject("Camera");
        const float pitch = glm::radians(50.0f);
        // A unit direction times 30, which puts the camera at about (0, 23, -19.3), looking toward
        // positive z.
        holder.transform().SetPosition(Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * 30.0f);
        holder.transform().LookAt(Vec3(0.0f));
        Camera& camera = holder.AddComponent<Camera>();
        // Must match the target's size, because projected points are used directly as pixel
        // positions in the picture.
        camera.viewport = Vec2(kSize);
        return camera;
    }
    // With a shadow of 0 an object adds no shadow draw call; the counts below rely on that
    // default.
    GameObject& Place(const std::shared_ptr<const Mesh>& mesh, const Vec3& at, float shadow = 0.0f) {
        GameObject& object = scene.CreateGameObject("Thing");
        object.transform().SetPosition(at);
        object.AddComponent<MeshRenderer>(mesh, Color{}, shadow);
        return object;
    }
    Picture Draw() {
        // The target has to be bound first: Render is told only a size, not where to draw.
        target->Bind();
        stats = renderer->Render(scene, kSize);
        return target->Read();
    }

    void SetUp() override {
        OffscreenGlTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the lines
        // below would make GL objects with no context.
        if (IsSkipped())
            return;
        renderer = std::make_unique<SceneRenderer>(ShaderDirectory());
        target = std::make_unique<OffscreenTarget>(kSize);
    }

    Clock clock;
    Scene scene{clock};
    // These hold GL objects and are freed after each test, while the context shared by the whole
    // run still exists.
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<OffscreenTarget> target;
    RenderStats stats;
};

TEST_F(SceneRendererTest, LitSceneIsShadedNotOneFlatColour) {
    PlaceCamera();
    Place(Share(content::models::GroundDisc(40.0f)), Vec3(0.0f));
    Place(Share(content::models::Tree(1)), Vec3(-3.0f, 0.0f, 0.0f), 1.4f);
    Place(Share(content::models::Stone(1)), Vec3(3.0f, 0.0f, 1.0f), 1.0f);
    Place(Share(content::models::House({0.8f, 0.3f, 0.2f})), Vec3(0.0f, 0.0f, 5.0f), 2.0f);

    const Picture image = Draw();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.At(x, y);
            // Packs red, green and blue into one number, so the set counts distinct colours; alpha
            // is left out.
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    }
    // Flat faces under one sun give a few dozen tones at least; a broken light gives a handful.
    EXPECT_GT(colours.size(), 40u);
    EXPECT_EQ(stats.objects, 4u);
    EXPECT_EQ(stats.drawCalls, 5);  // four meshes and the shadows
}

TEST_F(SceneRendererTest, FireLitCentreIsBrighterThanTheFoggedCorners) {
    PlaceCamera();
    Place(Share(content::models::GroundDisc(80.0f)), Vec3(0.0f));
    // Keeps the clear circle around the origin, where the camera looks, so the picture's middle
    // lies inside it and the corners in the fog.
    scene.globals().SetVector("_WarFogActiveCenter", Vec4(0.0f));
    scene.globals().SetFloat("_WarFogActiveRadius", 8.0f);
    scene.globals().SetColor("_WarFogColor", Color{0.62f, 0.68f, 0.77f, 1.0f});
    scene.globals().SetFloat("_WarFogTransSize", 4.0f);

    const Picture fogged = Draw();
    const float centre = Brightness(fogged.At(kSize.x / 2, kSize.y / 2));
    // Each corner is taken 2 pixels in from the edges: in a width of 160 the last column is 159,
    // so 157 mirrors 2.
    const Picture::Pixel corners[] = {fogged.At(2, 2), fogged.At(kSize.x - 3, 2), fogged.At(2, kSize.y - 3),
                                      fogged.At(kSize.x - 3, kSize.y - 3)};
    for (const auto& corner : corners) {
        EXPECT_GT(centre, Brightness(corner) + 0.05f);
        EXPECT_GT(corner[2], corner[0]) << "the fog is a cool blue-grey";
    }

    // The same corners once the fire reaches past them are ground again, not fog.
    scene.globals().SetFloat("_WarFogActiveRadius", 200.0f);
    const Picture clear = Draw();
    EXPECT_GT(clear.At(2, kSize.y - 3)[1], clear.At(2, kSize.y - 3)[2]) << "green ground";
}

TEST_F(SceneRendererTest, MeshShowsWhereTheCameraProjectsIt) {
    const Camera& camera = PlaceCamera();
    // All the boxes share this one mesh, which is what lets them go out in a single instanced
    // call.
    const auto box = RedBox();
    const Vec3 places[] = {{0.0f, 0.0f, 0.0f}, {-8.0f, 0.0f, 4.0f}, {7.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 9.0f}};
    std::vector<GameObject*> boxes;
    for (const Vec3& at : places)
        boxes.push_back(&Place(box, at));
    Place(box, Vec3(0.0f, 0.0f, -60.0f));  // behind the camera: culled, so not counted

    const Picture image = Draw();
    EXPECT_EQ(stats.drawCalls, 1) << "one mesh, one instanced call";
    // Five boxes are placed but four counted; the culled one must add neither triangles nor an
    // object.
    EXPECT_EQ(stats.triangles, box->triangleCount() * std::size(places));
    EXPECT_EQ(stats.objects, std::size(places));
    for (const Vec3& at : places) {
        const Vec3 screen = camera.WorldToScreenPoint(at + Vec3(0.0f, 0.5f, 0.0f));
        const auto p = image.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_GT(p[0], 2 * p[1]) << "no red box at " << screen.x << ", " << screen.y;
    }
    // No box stands here and the scene has no ground, so the pixel shows the bluish background.
    const Vec3 empty = camera.WorldToScreenPoint(Vec3(-8.0f, 0.0f, -6.0f));
    const auto background = image.At(static_cast<int>(empty.x), static_cast<int>(empty.y));
    EXPECT_LT(background[0], background[2]);

    // A box whose object goes inactive is gone from the next frame.
    boxes[1]->SetActive(false);
    // The hidden box stood at places[1], as boxes follows the order of places.
    const Vec3 hidden = camera.WorldToScreenPoint(places[1] + Vec3(0.0f, 0.5f, 0.0f));
    const auto after = Draw().At(static_cast<int>(hidden.x), static_cast<int>(hidden.y));
    EXPECT_LT(after[0], after[2]);
    // Read after the second Draw, which has replaced the counts of the first.
    EXPECT_EQ(stats.objects, std::size(places) - 1);
}

TEST_F(SceneRendererTest, BlobShadowDarkensTheGroundUnderAnObject) {
    const Camera& camera = PlaceCamera();
    Place(Share(content::models::GroundDisc(40.0f)), Vec3(0.0f));
    // A thin pole hides little of its own shadow.
    MeshBuilder builder;
    builder.Box(Vec3(0.0f, 1.5f, 0.0f), Vec3(0.1f, 3.0f, 0.1f));
    Place(Share(builder.Build()), Vec3(0.0f), 2.0f);

    const Picture image = Draw();
    // Both points lie on the ground on one line from the pole: 0.9 away is within its shadow, 6
    // away is well clear of it.
    const Vec3 underneath = camera.WorldToScreenPoint(Vec3(0.9f, 0.0f, 0.0f));
    const Vec3 open = camera.WorldToScreenPoint(Vec3(6.0f, 0.0f, 0.0f));
    EXPECT_LT(Brightness(image.At(static_cast<int>(underneath.x), static_cast<int>(underneath.y))) + 0.05f,
              Brightness(image.At(static_cast<int>(open.x), static_cast<int>(open.y))));
}

TEST_F(SceneRendererTest, SceneWithoutCameraClearsToTheFog) {
    scene.globals().SetColor("_WarFogColor", Color{0.2f, 0.4f, 0.6f, 1.0f});
    // Something to draw is placed on purpose, so the zero draw calls below come from the missing
    // camera and not from an empty scene.
    Place(RedBox(), Vec3(0.0f));
    const auto p = Draw().At(kSize.x / 2, kSize.y / 2);
    const float dim = renderer->lighting.fogDim;
    // The fog's red is 0.2 * 255 = 51 and its blue 0.6 * 255 = 153, both scaled by the renderer's
    // own dimming. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(p[0], 51 * dim, 2);
    EXPECT_NEAR(p[2], 153 * dim, 2);
    EXPECT_EQ(stats.drawCalls, 0);
}

}  // namespace
}  // namespace engine
