#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Affine2.h"

namespace engine {

class Camera;
class Material;
class Canvas;
class GameObject;
class Scene;

// What drawing the interface cost.
struct UiStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t canvases = 0;  ///< root canvases drawn
    std::size_t images = 0;    ///< images drawn
    std::size_t texts = 0;     ///< texts drawn
    std::size_t hidden = 0;    ///< quads left out because an opaque box drawn later covers them
    std::size_t cut = 0;       ///< quads cut down to the bands an opaque box drawn later leaves showing
};

// Draws the interface model. Screen-space canvases go over the whole frame, back to front in the
// order the pointer searches them front to back (lower sort order first, then the one enabled
// earlier); inside a canvas parents go before their children and siblings in order, so what is
// drawn on top is what a tap hits. Canvas groups multiply their alpha down the tree (a group at 0
// draws nothing below it), masks clip by their rectangle (or cut it out, inverted), a scroll
// view's content is clipped by its viewport. World-space canvases are drawn turned to face the
// camera, after the opaque scene, tested against its depth but leaving it alone.
// Everything comes from one atlas texture through one program, and a frame's quads go out in a
// single draw call per pass; an image with a material of its own (Image::material) is drawn by its
// material's program in a call of its own, between the calls for what lies under and over it.
// A material's program is its fragment shader with the interface's vertex shader; besides the
// material's values it reads the atlas (uAtlas), the framebuffer's height (uFramebufferHeight) and
// the time in seconds (uTime, the game's unscaled time, wrapping every hour).
// Needs a current GL 3.3 / GLES 3.0 context for its whole life.
class UiRenderer {
public:
    // The font is the first of `fontFiles` that can be read; `icons` are painted into the atlas here
    // and need not outlive the call. Throws RenderError when a shader does not compile or no font
    // can be read.
    // With a `cacheDirectory`, the font's glyphs baked at an earlier start are read from there.
    UiRenderer(const std::filesystem::path& shaderDirectory,
               const std::vector<std::filesystem::path>& fontFiles, std::span<const IconDesign> icons,
               const std::filesystem::path& cacheDirectory = {});
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

    // Where the sprites lie in the atlas; give it to the scene (Scene::SetSpriteSheet) while this
    // renderer draws it.
    const SpriteSheet& sprites() const { return icons_; }

    // Gathers the screen-space interface for a framebuffer of `size` pixels; CPU only.
    void BuildScreen(const Scene& scene, glm::ivec2 size);
    // Gathers the world-space canvases as `camera` sees them; CPU only.
    void BuildWorld(const Scene& scene, const Camera& camera);
    // Draws what was last built over the bound framebuffer of `size` pixels.
    UiStats DrawScreen(glm::ivec2 size);
    UiStats DrawWorld(const Camera& camera, glm::ivec2 size);

    UiStats RenderScreen(const Scene& scene, glm::ivec2 size) {
        BuildScreen(scene, size);
        return DrawScreen(size);
    }
    UiStats RenderWorld(const Scene& scene, const Camera& camera, glm::ivec2 size) {
        BuildWorld(scene, camera);
        return DrawWorld(camera, size);
    }

    const UiBatch& screenBatch() const { return screen_; }
    // Where the screen's interface last built paints fully opaque (framebuffer pixels, y down:
    // min x, min y, max x, max y): whatever is drawn under it there is never seen.
    // None while cullHidden is off.
    std::vector<Vec4> OpaqueScreenRects() const {
        return cullHidden ? screen_.OpaqueRects() : std::vector<Vec4>{};
    }

    // Off, every quad is drawn whole even where an opaque box drawn later hides it: the picture
    // is the same, at the cost of the hidden pixels.
    bool cullHidden = true;
    // Off, the screen's quads are drawn in the order they were added by the program for every
    // kind: the same picture, at that program's cost for every pixel.
    bool byKind = true;

private:
    struct Walk;
    // `root`: the canvas itself, whose rectangle is the canvas' own rather than its RectTransform's.
    void WalkNode(Walk& walk, const GameObject& node, const Affine2& parentToCanvas, const Rect& parentRect,
                  float alpha, UiClip clip, bool root);
    UiStats Draw(const UiBatch& batch, const Mat4& transform, glm::ivec2 size, UiStats stats);
    // The program of a material's shader, compiled the first time it is asked for. Throws
    // RenderError naming the file when it cannot be read or does not compile.
    const ShaderProgram& ProgramFor(const Material& material);
    void UseProgram(const ShaderProgram& program, const Mat4& transform, glm::ivec2 size);
    // The program that draws a run without a material: the one for its kind, made the first time.
    const ShaderProgram& ProgramFor(UiBatch::Kind kind, bool clipped);

    UiAtlas atlas_;
    IconAtlas icons_;
    FontAtlas font_;
    UiBatch screen_;
    UiBatch world_;
    UiStats screenStats_;  ///< what the last builds gathered
    UiStats worldStats_;
    std::vector<std::pair<float, const Canvas*>> worldOrder_;  ///< scratch: distance, canvas
    ShaderProgram program_;
    std::filesystem::path shaderDirectory_;
    std::map<std::string, ShaderProgram, std::less<>> materialPrograms_;    ///< by shader name
    std::map<std::pair<UiBatch::Kind, bool>, ShaderProgram> kindPrograms_;  ///< by kind and clipping
    float time_ = 0.0f;  ///< seconds, as the last build saw them
    GLuint texture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace engine
