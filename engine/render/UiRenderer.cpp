/*
 * Turns the scene's canvases into quads and draws them with OpenGL. A build walks a canvas' object
 * tree on the CPU, handing placement, alpha and clip from parent to child, and fills a UiBatch; a
 * draw uploads that batch and issues one call per run. The screen and world passes keep their own
 * batches and stats but share the atlas texture, the buffers, the programs and the time. A draw
 * shows what its last build left, so the build has to come first. Programs for materials and kinds
 * are compiled during the draw that first needs them, then kept.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <typeinfo>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Where canvas units land: framebuffer pixels, or the world.
UiFrame Compose(const UiFrame& canvas, const Affine2& toCanvas) {
    // Only the origin goes through Apply, which adds the canvas' own origin. The axes are
    // directions, so they are combined from the canvas axes alone.
    return {canvas.Apply(toCanvas.origin), canvas.xAxis * toCanvas.xAxis.x + canvas.yAxis * toCanvas.xAxis.y,
            canvas.xAxis * toCanvas.yAxis.x + canvas.yAxis * toCanvas.yAxis.y};
}

// An element's rectangle as framebuffer pixels: the box around its corners.
Vec4 PixelBounds(const UiFrame& frame, const Rect& rect) {
    // The four corners are all needed: a turned rectangle may have its extremes at any of them.
    // Low and high start inside out, so the first corner sets both. The result is the upright box,
    // larger than the rectangle itself when that is turned.
    const Vec2 a = rect.min;
    const Vec2 b = rect.max();
    Vec2 low(UiClip::kOpen);
    Vec2 high(-UiClip::kOpen);
    for (const Vec2 corner : {a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)}) {
        const Vec2 p(frame.Apply(corner));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low, high};
}

// The overlap of two boxes given as min x, min y, max x, max y. For 0..100 and 60..150 along x it
// gives 60..100; boxes that do not meet give a min above the max, and further intersections keep
// it that way.
Vec4 Intersect(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// A world-space canvas stands upright before the camera: canvas x along the camera's right, canvas
// y down its up, scaled by its object, its pivot where the canvas says it is drawn.
UiFrame Billboard(const Canvas& canvas, const Camera& camera, const Mat4& view) {
    // The camera's axes in the world are the rows of the view matrix's rotation, since the inverse
    // of a rotation is its transpose. glm indexes by column first, so a row is read across the
    // three columns.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    const Vec3 scale = canvas.transform().lossyScale();
    // Up is negated because canvas y grows downwards.
    return {canvas.DrawnPosition(camera), right * scale.x, -up * scale.y};
}

// Just below 3600 a float still steps by about 0.00024 s.
constexpr double kTimeWrap = 3600.0;  ///< seconds: a float keeps its fractions this far

constexpr float kWorldMargin = 1.5f;  ///< how far past the picture's edge a label's anchor may lie, in halves

// Every program here is linked with ui.vert, so one set of locations and one vertex array serve
// them all.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kLocal = 2;
constexpr GLuint kShape = 3;
constexpr GLuint kMode = 4;
constexpr GLuint kClip = 5;
constexpr GLuint kHole = 6;
constexpr GLuint kColor = 7;

// The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so the
// vertex buffer must be bound before this is called.
void Attribute(GLuint location, GLint count, GLenum type, GLboolean normalised, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalised, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// What stays the same through the walk of one canvas. Whatever changes from node to node is passed
// as arguments to WalkNode instead. The batch and stats are borrowed from the renderer.
struct UiRenderer::Walk {
    UiBatch* batch = nullptr;
    UiStats* stats = nullptr;
    UiFrame canvas;      ///< canvas units to the output
    bool screen = true;  ///< masks clip only on the screen, where pixels are known
};

// The icons and the font are constructed on the atlas before this body runs, which is why its
// pixels can be uploaded here in one go. The members' declaration order in the class keeps the
// atlas ahead of them.
UiRenderer::UiRenderer(const std::filesystem::path& shaderDirectory,
                       const std::vector<std::filesystem::path>& fontFiles, std::span<const IconDesign> icons,
                       const std::filesystem::path& cacheDirectory)
    : icons_(atlas_, icons),
      font_(atlas_, fontFiles, cacheDirectory),
      screen_(atlas_, icons_, font_),
      world_(atlas_, icons_, font_),
      program_(ShaderProgram::FromFiles(shaderDirectory / "ui.vert", shaderDirectory / "ui.frag")),
      shaderDirectory_(shaderDirectory) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, UiAtlas::kSize, UiAtlas::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas_.rgba().data());
    // The minifying filter below reads mip levels; without them the texture would be incomplete
    // and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The vertex array remembers the index buffer binding and the attribute pointers, so it has to
    // be bound before either is set. Draw then needs to bind only the array to get the layout
    // back.
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    Attribute(kUv, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    Attribute(kLocal, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    Attribute(kShape, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
    Attribute(kMode, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, mode));
    Attribute(kClip, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
    Attribute(kHole, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, hole));
    // Normalised: a byte of 255 reaches the shader as 1.0.
    Attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    glBindVertexArray(0);
}

// Deleting GL objects needs the context to be current still.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &texture_);
}

// Adds one element and then everything below it. Alpha and clip come by value, so what a group or
// mask changes here reaches the children but not the siblings.
void UiRenderer::WalkNode(Walk& walk, const GameObject& node, const Affine2& parentToCanvas,
                          const Rect& parentRect, float alpha, UiClip clip, bool root) {
    // One pass over the components, by exact type: this runs for every element every frame.
    const RectTransform* own = nullptr;
    const RectMask* mask = nullptr;
    bool drawsSomething = false;
    for (const auto& owned : node.components()) {
        const Component* component = owned.get();
        if (!component->alive())
            continue;
        // The exact type is compared, so a class derived from one of these would not be
        // recognised.
        const std::type_info& type = typeid(*component);
        if (type == typeid(RectTransform)) {
            // The first living RectTransform counts. It is taken before the enabled check, so
            // switching it off does not change the placement.
            own = own ? own : static_cast<const RectTransform*>(component);
            continue;
        }
        const bool live = component->isActiveAndEnabled();
        if (type == typeid(Canvas)) {
            // Leaving here, before anything is added, drops the canvas' whole subtree.
            if (!live)
                return;  // a canvas inside the tree, switched off on its own
        } else if (!live) {
            continue;
        } else if (type == typeid(CanvasGroup)) {
            // Groups multiply: one at 0.5 inside another at 0.5 leaves 0.25.
            alpha *= static_cast<const CanvasGroup*>(component)->alpha;
        } else if (type == typeid(RectMask)) {
            mask = static_cast<const RectMask*>(component);
        } else if (type == typeid(Image) || type == typeid(Text)) {
            drawsSomething = true;
        }
    }
    // Alpha is only multiplied on the way down, so with nothing left here the children need no
    // visit.
    if (alpha <= 0.0f)
        return;

    Affine2 toCanvas = parentToCanvas;
    Rect rect = parentRect;
    // The root keeps the canvas' own rectangle, handed in as parentRect. A node without a
    // RectTransform also takes its parent's rectangle and placement unchanged.
    if (own && !root) {
        const RectTransform::Placement placement = own->PlaceIn(parentRect);
        // Read from right to left: a local point goes first into the parent's space, then on to
        // the canvas.
        toCanvas = parentToCanvas * RectTransform::PivotTransform(node.transform(), placement.pivotInParent);
        rect = placement.rect;
    }
    const UiFrame frame = Compose(walk.canvas, toCanvas);
    // The clip is in framebuffer pixels, while a world-space canvas composes to world positions,
    // so masks are passed over there.
    if (mask && walk.screen) {
        if (mask->inverted) {
            clip.hole = PixelBounds(frame, rect);
        } else {
            // Intersecting means a nested mask can narrow what shows but not widen it.
            clip.inside = Intersect(clip.inside, PixelBounds(frame, rect));
        }
    }
    // A second pass, because a group or mask may stand after the image in the component list; only
    // now are alpha and clip final for this element.
    if (drawsSomething) {
        for (const auto& owned : node.components()) {
            const Component* component = owned.get();
            if (!component->alive() || !component->isActiveAndEnabled())
                continue;
            const std::type_info& type = typeid(*component);
            if (type == typeid(Image)) {
                walk.batch->AddImage(frame, rect, *static_cast<const Image*>(component), alpha, clip);
                ++walk.stats->images;
            } else if (type == typeid(Text)) {
                walk.batch->AddText(frame, rect, *static_cast<const Text*>(component), alpha, clip);
                ++walk.stats->texts;
            }
        }
    }
    // Children come after the element's own quads and in sibling order, so later ones paint over
    // earlier ones.
    for (const Transform* child : node.transform().children()) {
        const GameObject& object = child->gameObject();
        if (object.activeInHierarchy())
            WalkNode(walk, object, toCanvas, rect, alpha, clip, false);
    }
}

void UiRenderer::BuildScreen(const Scene& scene, glm::ivec2 size) {
    // The remainder is taken in double and narrowed afterwards, so a long-running clock loses no
    // fractions: 7201.5 becomes 1.5.
    time_ = static_cast<float>(std::fmod(scene.clock().unscaledTime(), kTimeWrap));
    screen_.Clear();
    screenStats_ = UiStats{};
    const std::vector<Canvas*>& frontToBack = scene.eventSystem().raycaster().FrontToBack();
    // The list runs front to back, so it is walked in reverse to paint the back first.
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        const Canvas& canvas = **it;
        if (canvas.renderMode != Canvas::RenderMode::ScreenSpace)
            continue;
        const Rect area = canvas.rect();
        // An empty area has nothing to show and would be a division by zero just below.
        if (area.size.x <= 0.0f || area.size.y <= 0.0f)
            continue;
        // The canvas covers the framebuffer, whatever the input last said the screen was.
        const Vec2 pixels = Vec2(size) / area.size;
        // Canvas units are stretched to pixels on each axis: a 960 unit wide canvas on a 1920
        // pixel framebuffer gets 2 pixels a unit.
        Walk walk{&screen_, &screenStats_,
                  UiFrame{Vec3(0.0f), Vec3(pixels.x, 0.0f, 0.0f), Vec3(0.0f, pixels.y, 0.0f)}, true};
        const GameObject& root = canvas.gameObject();
        const Transform* parent = root.transform().parent();
        // The walk starts at the canvas, so groups above it have to be folded in here. Asking from
        // the parent keeps the canvas' own groups out, since WalkNode multiplies those itself.
        const float alpha = parent ? CanvasGroup::EffectOn(parent->gameObject()).alpha : 1.0f;
        WalkNode(walk, root, Affine2{}, area, alpha, UiClip{}, true);
        ++screenStats_.canvases;
    }
    // Culling relies on which piece is drawn later, and grouping then has only the remaining
    // pieces to sort. Both need framebuffer pixels, so BuildWorld does neither.
    if (cullHidden) {
        const UiBatch::Hidden hidden = screen_.DropHidden();
        screenStats_.hidden = hidden.dropped;
        screenStats_.cut = hidden.cut;
    }
    if (byKind)
        screen_.GroupByKind();
}

void UiRenderer::BuildWorld(const Scene& scene, const Camera& camera) {
    time_ = static_cast<float>(std::fmod(scene.clock().unscaledTime(), kTimeWrap));
    world_.Clear();
    worldStats_ = UiStats{};
    // A member is borrowed as scratch so that its storage is reused from frame to frame.
    std::vector<std::pair<float, const Canvas*>>& canvases = worldOrder_;
    canvases.clear();
    const Mat4 view = camera.ViewMatrix();
    const Mat4 projection = camera.ProjectionMatrix();
    for (const Canvas* canvas : scene.eventSystem().raycaster().FrontToBack()) {
        if (canvas->renderMode != Canvas::RenderMode::WorldSpace)
            continue;
        const Vec4 inView = view * Vec4(canvas->transform().position(), 1.0f);
        // Before the divide the picture's edge lies at w. With w = 10 it is at 10, and an anchor
        // is dropped beyond 15; w at or below zero means the anchor is not in front of a
        // perspective camera.
        const Vec4 clip = projection * inView;
        // Labels are small: one whose anchor is well off the picture has nothing in it.
        if (clip.w <= 0.0f || std::abs(clip.x) > kWorldMargin * clip.w ||
            std::abs(clip.y) > kWorldMargin * clip.w)
            continue;
        // In view space the camera sits at the origin, so the length is the distance to it.
        canvases.emplace_back(glm::length(Vec3(inView)), canvas);
    }
    // Farthest first, so nearer labels blend over farther ones.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, canvas] : canvases) {
        // Vertices come out in world space, already turned towards this camera. DrawWorld should
        // therefore be given the same camera.
        Walk walk{&world_, &worldStats_, Billboard(*canvas, camera, view), false};
        const GameObject& root = canvas->gameObject();
        const Transform* parent = root.transform().parent();
        const float alpha = parent ? CanvasGroup::EffectOn(parent->gameObject()).alpha : 1.0f;
        WalkNode(walk, root, Affine2{}, canvas->rect(), alpha, UiClip{}, true);
        ++worldStats_.canvases;
    }
}

// Materials naming the same shader share one program; their differing values are uploaded by Draw
// for each run.
const ShaderProgram& UiRenderer::ProgramFor(const Material& material) {
    const auto found = materialPrograms_.find(material.shader());
    if (found != materialPrograms_.end())
        return found->second;
    ShaderProgram program = ShaderProgram::FromFiles(shaderDirectory_ / "ui.vert",
                                                     shaderDirectory_ / (material.shader() + ".frag"));
    // The program is built before it is stored, so a failed compile leaves no entry behind.
    // References into a std::map survive later insertions, which Draw relies on when it compares
    // program addresses.
    return materialPrograms_.emplace(material.shader(), std::move(program)).first->second;
}

const ShaderProgram& UiRenderer::ProgramFor(UiBatch::Kind kind, bool clipped) {
    if (kind == UiBatch::Kind::Any)
        return program_;
    // Clipping is part of the key: four kinds, clipped or not, make at most eight programs.
    const auto key = std::make_pair(kind, clipped);
    const auto found = kindPrograms_.find(key);
    if (found != kindPrograms_.end())
        return found->second;
    std::string defines;
    switch (kind) {
        case UiBatch::Kind::Plain:
            defines = "#define KIND_PLAIN\n";
            break;
        case UiBatch::Kind::Picture:
            defines = "#define KIND_PICTURE\n";
            break;
        case UiBatch::Kind::Glyph:
            defines = "#define KIND_GLYPH\n";
            break;
        // Only Shape gets here, as Any has returned above.
        default:
            defines = "#define KIND_SHAPE\n";
            break;
    }
    if (!clipped)
        defines += "#define UNCLIPPED\n";
    ShaderProgram program =
        ShaderProgram::FromFiles(shaderDirectory_ / "ui.vert", shaderDirectory_ / "ui.frag", defines);
    return kindPrograms_.emplace(key, std::move(program)).first->second;
}

// Uniform values belong to a program object, so they are set after glUseProgram and again whenever
// a different program takes over.
void UiRenderer::UseProgram(const ShaderProgram& program, const Mat4& transform, glm::ivec2 size) {
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1f(program.Uniform("uFramebufferHeight"), static_cast<float>(size.y));
    // The sampler holds a texture unit, matching the GL_TEXTURE0 that Draw binds the atlas to.
    glUniform1i(program.Uniform("uAtlas"), 0);
    // A shader that does not use the time has no such uniform, and its location is negative.
    if (const GLint time = program.Uniform("uTime"); time >= 0)
        glUniform1f(time, time_);
}

// The stats arrive by value with the build's counts, and the draw's own are added to the copy.
// Drawing the same build twice therefore does not add up.
UiStats UiRenderer::Draw(const UiBatch& batch, const Mat4& transform, glm::ivec2 size, UiStats stats) {
    if (batch.empty())
        return stats;
    glViewport(0, 0, size.x, size.y);
    // For the alpha rule below: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors
    // would give 0.25 + 0.5 = 0.75.
    glEnable(GL_BLEND);
    // Alpha adds up towards opaque, so a screenshot of a frame under the interface stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads may wind either way: the y-down mapping flips them, and a negative scale mirrors them.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    const auto vertexBytes = static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(UiVertex));
    const auto indexBytes = static_cast<GLsizeiptr>(batch.indices().size() * sizeof(std::uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The storage is replaced but the buffer name stays, so the attribute pointers in the vertex
    // array still hold.
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, batch.indices().data(), GL_STREAM_DRAW);
    const ShaderProgram* current = nullptr;
    for (const UiBatch::Run& run : batch.runs()) {
        const ShaderProgram& program =
            run.material ? ProgramFor(*run.material) : ProgramFor(run.kind, run.clipped);
        // Neighbouring runs with the same program skip the set-up. A run with a material always
        // goes through it.
        if (&program != current || run.material) {
            UseProgram(program, transform, size);
            current = &program;
        }
        if (run.material) {
            // This must follow UseProgram, as uniforms go to the program in use. It is done for
            // each material run because a shared program still holds the previous material's
            // values.
            for (const auto& [name, value] : run.material->parameters().all())
                UploadParameter(program.Uniform(name), value);
        }
        // With an index buffer bound, the last argument is a byte offset: a run starting at index
        // 6 begins at byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
        stats.drawCalls += 1;
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    stats.triangles += batch.indices().size() / 3;
    return stats;
}

UiStats UiRenderer::DrawScreen(glm::ivec2 size) {
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // Pixels with y down to clip space.
    Mat4 ortho(1.0f);
    // x from 0 to w maps to -1 to 1, and y from 0 to h maps to 1 to -1. On a width of 1920, x =
    // 960 lands at 960 * 2 / 1920 - 1 = 0.
    ortho[0][0] = 2.0f / w;
    ortho[1][1] = -2.0f / h;
    ortho[3][0] = -1.0f;
    ortho[3][1] = 1.0f;
    glDisable(GL_DEPTH_TEST);
    return Draw(screen_, ortho, size, screenStats_);
}

UiStats UiRenderer::DrawWorld(const Camera& camera, glm::ivec2 size) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // With depth writes off, overlapping labels do not cut each other out; their far-to-near order
    // does the layering.
    glDepthMask(GL_FALSE);
    const UiStats stats = Draw(world_, camera.ProjectionMatrix() * camera.ViewMatrix(), size, worldStats_);
    // Writes must come back on, since glClear also leaves the depth buffer alone while the mask is
    // off.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return stats;
}

}  // namespace engine
