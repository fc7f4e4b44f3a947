#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleEmitter;
class RenderRegistry;
class Scene;

// What one frame cost: what the benchmark and the budget (about 50 000 triangles) read.
struct RenderStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t objects = 0;  ///< mesh renderers drawn (in view; the rest are culled)
};

// A warm sun from the upper left with a soft sky and ground fill, so faces turned away from the
// sun still read.
struct Lighting {
    Vec3 towardSun =
        glm::normalize(Vec3(-0.6f, 0.75f, 0.1f));  ///< unit length; from the left, so shadows fall in view
    Color sun{0.85f, 0.78f, 0.66f};
    Color skyAmbient{0.46f, 0.5f, 0.58f};
    Color groundAmbient{0.36f, 0.31f, 0.26f};
    Color fireGlow{0.3f, 0.17f, 0.05f};  ///< added near the fog's centre, fading to nothing at its radius
    float fogDim = 0.64f;                ///< the fog colour's share seen on fogged ground and past it, so the
                                         ///< fog stays dimmer than the firelight [0, 1]
};

// Draws every live MeshRenderer, MeshInstanceSource and ParticleEmitter of a scene in the camera's view into
// the bound framebuffer: opaque meshes and particles, one instanced call per mesh, then translucent meshes
// and the blob shadows, blended. The scene's RenderRegistry says what is live, so hidden objects cost
// nothing. Objects whose bounding sphere lies outside the view are left out before anything reaches the GPU.
// The global shader parameters are uploaded each frame they change. Needs a current GL 3.3 / GLES 3.0 context
// for its whole life.
class SceneRenderer {
public:
    explicit SceneRenderer(const std::filesystem::path& shaderDirectory);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // `size` in pixels, the framebuffer's; the camera's viewport should match it.
    RenderStats Render(const Scene& scene, const Camera& camera, glm::ivec2 size);
    // Through the scene's main camera; with none, clears to the fog colour.
    RenderStats Render(const Scene& scene, glm::ivec2 size);

    Lighting lighting;
    // Rectangles of the framebuffer (pixels, y down: min x, min y, max x, max y) that something
    // opaque drawn after the scene paints over: nothing is shaded there. Whole pixels only.
    std::vector<Vec4> hiddenRects;

private:
    class Frustum;
    struct Instance {
        Mat4 model;
        Vec4 tint;
        Vec4 emission;  ///< x only; a vec4 keeps the attribute layout plain
    };
    struct Batch {
        std::shared_ptr<const Mesh> mesh;  ///< kept alive so the key below stays this mesh's
        Vec3 boundsCentre{0.0f};           ///< the mesh's bounding sphere, in its own space
        float boundsRadius = 0.0f;         ///< [>= 0]
        bool translucent = false;          ///< drawn in the blended pass, before the shadows
        float largestInView = 0.0f;        ///< this frame: the largest bounding radius in view, world units
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        std::vector<Instance> instances;
    };

    // A frame: what is in view goes into its mesh's batch, then the passes draw the batches.
    void Collect(const RenderRegistry& drawables, const Frustum& view, RenderStats& stats);
    class CopySink;
    void CollectMesh(const MeshRenderer& renderer, const Frustum& view, RenderStats& stats);
    // One copy of a mesh into its batch, and its blob shadow of `shadowRadius` (world units; 0: none).
    void CollectCopy(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, const Vec4& tint,
                     const Vec4& emission, bool translucent, float shadowRadius, const Frustum& view,
                     RenderStats& stats);
    void CollectParticles(const ParticleEmitter& emitter, const Frustum& view);
    void BeginPasses(const Scene& scene, const Mat4& viewProjection);
    void DrawOpaquePass(RenderStats& stats);
    void DrawBlendedPass(RenderStats& stats);

    Batch& BatchFor(const std::shared_ptr<const Mesh>& mesh);
    void Draw(Batch& batch, RenderStats& stats);
    void Clear(const Scene& scene);
    // Marks hiddenRects nearer than anything, so the depth test turns every fragment there away.
    void MaskHidden(glm::ivec2 size) const;

    ShaderProgram program_;
    ShaderGlobals globals_;
    GLuint instanceBuffer_ = 0;
    static constexpr int kFogNoiseSize = 256;  ///< lattice points along each side of the noise texture
    static constexpr int kFogNoiseUnit = 1;    ///< texture unit, clear of the interface's atlas
    static GLuint MakeFogNoise();
    GLuint fogNoise_ = 0;
    std::unordered_map<const Mesh*, Batch> batches_;
    std::vector<Batch*> drawOrder_;
    std::vector<Batch*> opaqueOrder_;  ///< scratch: this frame's opaque batches, smallest first
    Batch* shadow_ = nullptr;
};

}  // namespace engine
