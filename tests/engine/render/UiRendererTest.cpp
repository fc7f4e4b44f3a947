/*
 * Builds small UI scenes, renders them into an off-screen target cleared to white, and checks the
 * pixels read back together with the counters in UiStats. Each test assembles its tree with
 * MakeCanvas and Element, then calls Draw, which renders the scene and overwrites stats. Engine,
 * scene and input are new for each test, while the renderer is shared by the suite and built by
 * the first test that is not skipped. State set on the renderer therefore carries over into later
 * tests, whereas scene state does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "content/IconDesigns.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderError.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/OffscreenGl.h"

namespace engine {
namespace {

// Serves as both the render target's size and the screen size reported by the scripted input, so
// element coordinates, pixels and pointer positions agree one to one.
constexpr glm::ivec2 kSize{160, 120};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Tolerance counts steps of the 8-bit channel, not fractions: a wanted 0.5 is 127.5, so the
// default of 8 accepts 120 to 135. Alpha is not compared.
bool IsColour(const Picture::Pixel& p, Color c, int tolerance = 8) {
    const auto near = [&](std::uint8_t value, float want) {
        return std::abs(value - want * 255.0f) <= tolerance;
    };
    return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

// A default Color is opaque white. The tight tolerance accepts only 253 to 255, so even a faint
// tint counts as painted.
bool IsWhite(const Picture::Pixel& p) {
    return IsColour(p, Color{}, 2);
}

// A 160 x 120 screen with one canvas at scale 1, drawn over white.
class UiRendererTest : public testing_support::OffscreenGlTest {
protected:
    // The base set-up must run first, since it may skip the test, and then no renderer may be
    // built. Once a renderer exists, later tests leave here and reuse it.
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (IsSkipped() || renderer)
            return;
        const std::filesystem::path fonts = HEARTHOLD_FONT_DIR;
        renderer =
            new UiRenderer(ShaderDirectory(), {fonts / "Comfortaa-Bold.ttf", fonts / "DejaVuSans-Bold.ttf"},
                           content::IconDesigns());
    }
    // Deleting null is harmless when every test was skipped. Setting the pointer back to null lets
    // SetUp build a new renderer if the suite runs again in the same process.
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
    }

    UiRendererTest() { runner.RunFrames(1); }  // the screen size arrives with the first frame

    GameObject& MakeCanvas(int sortOrder = 0) {
        GameObject& object = scene.CreateGameObject("Canvas");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // Anchors and pivot at zero make topLeft the offset from the parent's top left corner: a child
    // at (20, 20) in a panel at (10, 10) starts at pixel (30, 30). A null colour leaves the Image
    // out, for elements that only group or mask, or that get another graphic from the caller.
    GameObject& Element(Transform& parent, Vec2 topLeft, Vec2 size, const Color* color = &kRed) {
        GameObject& object = scene.CreateGameObject("Element", &parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors(Vec2(0.0f), Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        rect.anchoredPosition = topLeft;
        rect.sizeDelta = size;
        if (color)
            object.AddComponent<Image>().color = *color;
        return object;
    }

    // Each call makes a fresh target and clears it to white, so nothing from an earlier draw shows
    // through. The pixels must be read while the target still exists, and it goes away on return;
    // the caller keeps only the Picture.
    Picture Draw() {
        const OffscreenTarget target(kSize);
        target.Bind();
        glViewport(0, 0, kSize.x, kSize.y);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats = renderer->RenderScreen(scene, kSize);
        return target.Read();
    }

    // Static so that it outlasts the fixture object, which is made anew for each test.
    static inline UiRenderer* renderer = nullptr;
    // The order of these members matters, because their initialisers run from top to bottom: the
    // scene comes from the engine, and the input backend is installed through the scene. The
    // constructor body runs its first frame after all of them.
    Engine engine;
    Scene& scene = engine.scene();
    ScriptedInput& script = scene.input().SetBackend(std::make_unique<ScriptedInput>(Vec2(kSize)));
    HeadlessRunner runner{engine};
    // Holds the counts of the latest Draw only, so they have to be checked before the next one.
    UiStats stats;
};

TEST_F(UiRendererTest, AnImagePaintsItsRectangleAndNothingOutside) {
    Element(MakeCanvas().transform(), {20.0f, 30.0f}, {60.0f, 40.0f});
    const Picture picture = Draw();
    EXPECT_EQ(stats.drawCalls, 1);
    // The rectangle is half open: from 20 with width 60 it covers columns 20 to 79, and from 30
    // with height 40 rows 30 to 69. Two of these points are its extreme corners, and the points in
    // the next loop lie one pixel beyond each edge.
    for (const glm::ivec2 inside : {glm::ivec2(20, 30), glm::ivec2(50, 50), glm::ivec2(79, 69)})
        EXPECT_TRUE(IsColour(picture.At(inside.x, inside.y), kRed)) << inside.x << ", " << inside.y;
    for (const glm::ivec2 outside :
         {glm::ivec2(19, 50), glm::ivec2(80, 50), glm::ivec2(50, 29), glm::ivec2(50, 70)})
        EXPECT_TRUE(IsWhite(picture.At(outside.x, outside.y))) << outside.x << ", " << outside.y;
}

TEST_F(UiRendererTest, AFillShowsOnlyItsPart) {
    struct Case {
        Image::FillMethod method;
        float amount;
        glm::ivec2 shown;
        glm::ivec2 hidden;
    };
    // The image spans (20, 20) to (100, 100); its centre is (60, 60).
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0.5f, {30, 60}, {90, 60}},
        {Image::FillMethod::Vertical, 0.25f, {60, 95}, {60, 70}},
        {Image::FillMethod::Radial, 0.25f, {80, 40}, {40, 40}},  // clockwise from twelve o'clock
        {Image::FillMethod::Radial, 0.25f, {80, 40}, {80, 80}},
        {Image::FillMethod::Radial, 0.75f, {40, 80}, {40, 40}},
        {Image::FillMethod::Horizontal, 0.0f, {-1, -1}, {25, 60}},
    };
    GameObject& canvas = MakeCanvas();
    // One image serves all the cases. Both fill fields are set before each draw, so no case
    // depends on the one before it.
    Image& image = *Element(canvas.transform(), {20.0f, 20.0f}, {80.0f, 80.0f}).GetComponent<Image>();
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        const Picture picture = Draw();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        // A negative coordinate marks a case where nothing is shown, as with a fill of 0, and
        // there only the hidden pixel is checked.
        if (c.shown.x >= 0) {
            EXPECT_TRUE(IsColour(picture.At(c.shown.x, c.shown.y), kRed));
        }
        EXPECT_TRUE(IsWhite(picture.At(c.hidden.x, c.hidden.y)));
    }
}

// The pointer must find what the eye sees: each pixel shows the image the raycaster hits there.
TEST_F(UiRendererTest, WhatIsDrawnOnTopIsWhatThePointerHits) {
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
    GameObject& front = MakeCanvas(1);
    GameObject& back = MakeCanvas(0);  // enabled later, but its lower sort order keeps it behind
    // Red over the whole screen gives every sampled point something to hit, so a null hit below is
    // an error.
    Element(back.transform(), {0.0f, 0.0f}, {160.0f, 120.0f});
    GameObject& panel = Element(front.transform(), {10.0f, 10.0f}, {80.0f, 80.0f}, &blue);
    Element(panel.transform(), {20.0f, 20.0f}, {40.0f, 40.0f}, &green);   // a child over its parent
    Element(front.transform(), {60.0f, 50.0f}, {60.0f, 40.0f}, &yellow);  // a later sibling over both
    // This element has no Image and covers x from 100 to 160. Being inverted, its mask removes
    // that area from its child for the eye and the pointer alike: at (107, 9) both must reach the
    // red background, though the child's rectangle spans the point.
    GameObject& cut = Element(front.transform(), {100.0f, 0.0f}, {60.0f, 120.0f}, nullptr);
    cut.AddComponent<RectMask>().inverted = true;
    Element(cut.transform(), {-100.0f, 0.0f}, {160.0f, 30.0f}, &green);  // shows only left of x = 100

    const Picture picture = Draw();
    // A step of 7 from 2 gives 23 columns by 17 rows, enough to land in every overlap without
    // testing each pixel.
    for (int y = 2; y < kSize.y; y += 7) {
        for (int x = 2; x < kSize.x; x += 7) {
            // The half moves the point to the pixel's centre, where rasterisation decides
            // coverage, so drawing and raycast are asked about the same spot.
            const Vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const GameObject* hit = scene.eventSystem().Raycast(point);
            // An assertion rather than an expectation, because the hit is dereferenced next.
            ASSERT_NE(hit, nullptr) << x << ", " << y;
            EXPECT_TRUE(IsColour(picture.At(x, y), hit->GetComponent<Image>()->color)) << x << ", " << y;
        }
    }
}

TEST_F(UiRendererTest, AMaskClipsAndAnInvertedMaskCutsAHole) {
    GameObject& window = Element(MakeCanvas().transform(), {40.0f, 40.0f}, {40.0f, 40.0f}, nullptr);
    RectMask& mask = window.AddComponent<RectMask>();
    // The offset of -40 cancels the window's position, so this child covers the whole screen and
    // only the mask decides what shows. Plain keeps the square from 40 to 80; inverted keeps
    // everything else.
    Element(window.transform(), {-40.0f, -40.0f}, {160.0f, 120.0f});
    for (const bool inverted : {false, true}) {
        mask.inverted = inverted;
        const Picture picture = Draw();
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        EXPECT_EQ(IsColour(picture.At(60, 60), kRed), !inverted);
        EXPECT_EQ(IsWhite(picture.At(20, 20)), !inverted);
        EXPECT_EQ(IsWhite(picture.At(100, 60)), !inverted);
    }
}

TEST_F(UiRendererTest, GroupAlphaMultipliesDownTheTreeAndZeroDrawsNothing) {
    GameObject& canvas = MakeCanvas();
    GameObject& outer = Element(canvas.transform(), {0.0f, 0.0f}, {160.0f, 120.0f}, nullptr);
    CanvasGroup& group = outer.AddComponent<CanvasGroup>();
    GameObject& inner = Element(outer.transform(), {0.0f, 0.0f}, {160.0f, 120.0f}, nullptr);
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    Element(inner.transform(), {20.0f, 20.0f}, {40.0f, 40.0f});

    group.alpha = 1.0f;
    // The alphas multiply to 1.0 * 0.5 = 0.5. Red at half strength over white keeps red at 1 and
    // leaves green and blue at 0.5.
    EXPECT_TRUE(IsColour(Draw().At(40, 40), Color{1.0f, 0.5f, 0.5f}, 10));
    group.alpha = 0.0f;
    EXPECT_TRUE(IsWhite(Draw().At(40, 40)));
    // Zero in the outer group makes the product zero whatever the inner group holds, and such an
    // element must not even reach a draw call.
    EXPECT_EQ(stats.drawCalls, 0);
}

TEST_F(UiRendererTest, ATextDrawsDarkLettersInsideItsRectangleOnly) {
    GameObject& label = Element(MakeCanvas().transform(), {10.0f, 40.0f}, {140.0f, 40.0f}, nullptr);
    Text& text = label.AddComponent<Text>();
    text.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    text.fontSize = 30.0f;
    text.SetText("Wood 42");
    const Picture picture = Draw();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            // Only pixels with red at 100 or less count as ink. The soft edge of a letter, about
            // 128 where black covers half a pixel, is left out of both counts.
            if (picture.At(x, y)[0] > 100)
                continue;
            const bool within = x >= 10 && x < 150 && y >= 40 && y < 80;
            (within ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// An opaque panel paints over what lies under it: a quad it covers whole is left out of the
// batch, one that sticks out stays, a dim it covers in good part is cut down to the bands round
// it, the shadow shows only round the panel, and the picture is the one drawn with everything.
TEST_F(UiRendererTest, WhatAnOpaquePanelHidesIsLeftOutAndThePictureStaysTheSame) {
    GameObject& canvas = MakeCanvas();
    const Color dim{0.1f, 0.1f, 0.3f, 0.5f};
    Element(canvas.transform(), {0.0f, 0.0f}, {160.0f, 120.0f}, &dim);
    // Spans (50, 40) to (80, 60), wholly within the panel at (20, 20) to (140, 90), so it is the
    // one hidden quad. The next one starts at x = 5, left of the panel, and has to stay.
    Element(canvas.transform(), {50.0f, 40.0f}, {30.0f, 20.0f});
    Element(canvas.transform(), {5.0f, 40.0f}, {30.0f, 20.0f});
    const Color white{};
    Element(canvas.transform(), {20.0f, 20.0f}, {120.0f, 70.0f}, &white).GetComponent<Image>()->sprite =
        "Panel";
    const Picture drawn = Draw();
    EXPECT_EQ(stats.hidden, 1u);
    EXPECT_EQ(stats.cut, 1u) << "the dim";
    EXPECT_TRUE(IsColour(drawn.At(10, 50), kRed)) << "the part outside the panel";
    // Half the dim over white: 0.5 * 0.1 + 0.5 = 0.55 for red and green, and 0.5 * 0.3 + 0.5 =
    // 0.65 for blue.
    EXPECT_TRUE(IsColour(drawn.At(5, 5), Color{0.55f, 0.55f, 0.65f})) << "the dim round the panel";
    EXPECT_TRUE(IsWhite(drawn.At(65, 50))) << "the panel over the covered quad";
    EXPECT_FALSE(IsWhite(drawn.At(80, 96))) << "the shadow's rim below the panel";
    // The renderer is shared by the suite, so culling is switched back on right after the draw,
    // before any check.
    renderer->cullHidden = false;
    const Picture everything = Draw();
    renderer->cullHidden = true;
    EXPECT_EQ(stats.hidden + stats.cut, 0u);
    // Compares the whole pixel buffers with no tolerance: culling may change the work done but not
    // a single byte of the result.
    EXPECT_EQ(drawn.rgba, everything.rgba);
}

// A missing sprite is drawn as a visible marker and does not throw, unlike a missing shader, which
// raises RenderError.
TEST_F(UiRendererTest, AnUnknownSpriteShowsMagenta) {
    Element(MakeCanvas().transform(), {20.0f, 20.0f}, {40.0f, 40.0f}, nullptr).AddComponent<Image>().sprite =
        "NoSuchSprite";
    EXPECT_TRUE(IsColour(Draw().At(40, 40), Color{1.0f, 0.0f, 1.0f}));
}

// Stripes of blue and green on a rounded box between red quads: three calls, the box's own
// program between the quad under it and the one over it, and a quad that touches neither the box
// nor what lies over it drawn in the first call.
TEST_F(UiRendererTest, AnImageWithAMaterialIsDrawnByItsOwnProgramBetweenTheOthers) {
    GameObject& canvas = MakeCanvas();
    Element(canvas.transform(), {5.0f, 5.0f}, {20.0f, 20.0f});
    Image& striped =
        Element(canvas.transform(), {20.0f, 40.0f}, {120.0f, 40.0f}, nullptr).AddComponent<Image>();
    striped.sprite = "PanelFlat";
    auto material = std::make_shared<Material>("ui_stripes");
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    material->parameters().SetColor("_StripeColor1", blue);
    material->parameters().SetColor("_StripeColor2", green);
    material->parameters().SetFloat("_StripeCount", 2.0f);
    material->parameters().SetFloat("_StripeWidth", 0.5f);
    material->parameters().SetFloat("_StripeSpeed", 0.0f);
    material->parameters().SetVector("_SpriteRectSize", Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    striped.material = material;
    // Added after the striped box but clear of it, so it can join the first call without changing
    // the picture. The next quad overlaps the box from x = 130 to 140 and has to wait for the
    // third call.
    Element(canvas.transform(), {130.0f, 5.0f}, {20.0f, 20.0f});
    Element(canvas.transform(), {130.0f, 60.0f}, {20.0f, 20.0f});  // over the box's end

    const Picture picture = Draw();
    EXPECT_EQ(stats.drawCalls, 3);
    int blues = 0;
    int greens = 0;
    // Samples 100 pixels of row 60, stopping short of the red quad at x = 130. The wide tolerance
    // allows for blended stripe edges, and neither the order nor the exact width of the stripes is
    // tested.
    for (int x = 30; x < 130; ++x) {
        blues += IsColour(picture.At(x, 60), blue, 40) ? 1 : 0;
        greens += IsColour(picture.At(x, 60), green, 40) ? 1 : 0;
    }
    EXPECT_GT(blues, 20);
    EXPECT_GT(greens, 20);
    for (const glm::ivec2 red : {glm::ivec2(15, 15), glm::ivec2(140, 15), glm::ivec2(140, 70)})
        EXPECT_TRUE(IsColour(picture.At(red.x, red.y), kRed)) << red.x << ", " << red.y;

    // Two images of one material in a row share a call; a shader that is not there is an error
    // that names it.
    Element(canvas.transform(), {20.0f, 90.0f}, {20.0f, 20.0f}).GetComponent<Image>()->material = material;
    // Moves the box behind the new image in sibling order, so the three red quads come first and
    // the two images sharing the material follow directly on each other: one call for each group.
    striped.transform().SetAsLastSibling();
    Draw();
    EXPECT_EQ(stats.drawCalls, 2);
    striped.material = std::make_shared<Material>("no_such_shader");
    try {
        Draw();
        // Reached only if Draw returns normally. An exception of another type is not caught below
        // and fails the test as well.
        ADD_FAILURE() << "a missing shader was drawn";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("no_such_shader"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
