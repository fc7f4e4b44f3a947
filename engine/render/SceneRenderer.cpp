/*
 * Draws a scene by gathering visible meshes, copies and particles into one batch per mesh and
 * sending each batch out as one instanced draw. Collect empties last frame's instances, culls
 * against the view and fills the batches; then the target is cleared, hidden rectangles are masked
 * in depth, and the opaque pass runs before the blended one. A batch is made at its mesh's first
 * use and kept until the renderer is destroyed. All batches read their instances from one shared
 * buffer, refilled before each draw.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/GlobalParameters.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshInstanceSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

// Vertex attribute locations, which the inputs of the vertex shader must match. A matrix fills
// four, so the tint starts at 7.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kColor = 2;
constexpr GLuint kModel = 3;  ///< four columns: 3..6
constexpr GLuint kTint = 7;
constexpr GLuint kEmission = 8;
constexpr float kShadowLift = 0.06f;  ///< above the ground's bumps, so no bump pokes through
constexpr float kShadowLean = 0.6f;   ///< how far a shadow slides from the sun, per unit of its radius

}  // namespace

// The six planes of a view-projection's clip volume, each pointing inwards, not normalised.
class SceneRenderer::Frustum {
public:
    // A point p is inside the clip volume when its x, y and z lie between -w and w. As x and w are
    // the dot products of p with rows 0 and 3, x >= -w becomes dot(row 3 + row 0, p) >= 0, and x
    // <= w the same with a minus.
    explicit Frustum(const Mat4& viewProjection) {
        const Vec4 row[4] = {glm::row(viewProjection, 0), glm::row(viewProjection, 1),
                             glm::row(viewProjection, 2), glm::row(viewProjection, 3)};
        for (int axis = 0; axis < 3; ++axis) {
            planes_[2 * axis] = row[3] + row[axis];
            planes_[2 * axis + 1] = row[3] - row[axis];
        }
    }
    bool Sees(const Vec3& centre, float radius) const {
        for (const Vec4& plane : planes_) {
            // The planes are not normalised, so the radius is scaled by the normal's length
            // instead: with a normal of length 2, a sphere of radius 3 is out once the sum falls
            // below -6.
            if (glm::dot(Vec3(plane), centre) + plane.w < -radius * glm::length(Vec3(plane)))
                return false;
        }
        return true;
    }

private:
    Vec4 planes_[6];
};

// What a MeshInstanceSource hands over goes the way of a MeshRenderer's mesh.
class SceneRenderer::CopySink : public MeshInstanceSink {
public:
    CopySink(SceneRenderer& renderer, const Frustum& view, RenderStats& stats)
        : renderer_(renderer), view_(view), stats_(stats) {}
    bool Sees(const Vec3& centre, float radius) const override { return view_.Sees(centre, radius); }
    void Add(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, float shadowRadius,
             float rimStrength) override {
        renderer_.CollectCopy(mesh, model, Vec4(1.0f), Vec4(0.0f, rimStrength, 0.0f, 0.0f), false,
                              shadowRadius, view_, stats_);
    }

private:
    // These are references into one Collect call, so a source must not keep the sink beyond
    // CollectInstances.
    SceneRenderer& renderer_;
    const Frustum& view_;
    RenderStats& stats_;
};

namespace {

// The columns' lengths are the scales along the three axes. Taking the largest keeps a bounding
// sphere big enough under uneven scaling: scales 1, 3 and 2 give 3.
float LargestScale(const Mat4& model) {
    return std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

void Uniform(const ShaderProgram& program, const char* name, const Color& color) {
    glUniform3f(program.Uniform(name), color.r, color.g, color.b);
}

}  // namespace

SceneRenderer::SceneRenderer(const std::filesystem::path& shaderDirectory)
    : program_(ShaderProgram::FromFiles(shaderDirectory / "lit.vert", shaderDirectory / "lit.frag")) {
    // The instance buffer must exist before the first BatchFor, which ties it into the batch's
    // vertex array.
    glGenBuffers(1, &instanceBuffer_);
    fogNoise_ = MakeFogNoise();
    // A lasting pointer into batches_, like those in drawOrder_, so the container must not move
    // its elements when it grows.
    shadow_ = &BatchFor(std::make_shared<const Mesh>(BlobShadow()));
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, batch] : batches_) {
        glDeleteVertexArrays(1, &batch.vertexArray);
        glDeleteBuffers(1, &batch.vertexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &fogNoise_);
}

// The fog edge's value noise reads the random value of each lattice point from a small repeating
// texture rather than hashing four points per pixel: one filtered fetch instead of four sines.
// The values are the shader's old hash of the lattice points around the origin, so the edge keeps
// its shape wherever a world reaches.
GLuint SceneRenderer::MakeFogNoise() {
    std::vector<float> values(static_cast<std::size_t>(kFogNoiseSize * kFogNoiseSize));
    const auto hash = [](float x, float y) {
        const float s = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
        return s - std::floor(s);
    };
    for (int y = 0; y < kFogNoiseSize; ++y) {
        for (int x = 0; x < kFogNoiseSize; ++x) {
            // Texel t holds the lattice point t, or t - size in the upper half: points from minus
            // half the size to half the size come out exactly.
            const int cellX = x < kFogNoiseSize / 2 ? x : x - kFogNoiseSize;
            // At a size of 8, texel 5 would hold point -3, and repeat wrapping sends a lookup at
            // -3 to that same texel.
            const int cellY = y < kFogNoiseSize / 2 ? y : y - kFogNoiseSize;
            values[static_cast<std::size_t>(y * kFogNoiseSize + x)] =
                hash(static_cast<float>(cellX), static_cast<float>(cellY));
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, kFogNoiseSize, kFogNoiseSize, 0, GL_RED, GL_FLOAT, values.data());
    // No mipmaps are uploaded, and the default minifying filter would need them, leaving the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// Finds the batch of a mesh or makes it, uploading the vertices once: later changes to the mesh
// are not seen. The mesh must not be null; CollectMesh and CollectParticles check that beforehand.
SceneRenderer::Batch& SceneRenderer::BatchFor(const std::shared_ptr<const Mesh>& mesh) {
    const auto found = batches_.find(mesh.get());
    if (found != batches_.end())
        return found->second;

    Batch& batch = batches_[mesh.get()];
    // The batch shares ownership, so the mesh's address, which is the key, cannot be reused by
    // another mesh while the batch exists.
    batch.mesh = mesh;
    if (!mesh->vertices.empty()) {
        Vec3 low = mesh->vertices.front().position;
        Vec3 high = low;
        for (const Vertex& vertex : mesh->vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        batch.boundsCentre = (low + high) * 0.5f;
        // Half the box's diagonal: corners (0, 0, 0) and (2, 4, 4) give centre (1, 2, 2) and
        // radius 3.
        batch.boundsRadius = glm::length(high - low) * 0.5f;
    }
    glGenVertexArrays(1, &batch.vertexArray);
    glBindVertexArray(batch.vertexArray);
    glGenBuffers(1, &batch.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, batch.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));

    // Each attribute pointer remembers the buffer bound when it is set, so from here on they read
    // the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(kModel + column);
        // An attribute holds at most four floats, so the matrix goes in column by column, 16 bytes
        // apart.
        glVertexAttribPointer(
            kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(offsetof(Instance, model) + column * sizeof(Vec4)));
        // A divisor of 1 advances once per copy instead of once per vertex.
        glVertexAttribDivisor(kModel + column, 1);
    }
    glEnableVertexAttribArray(kTint);
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, tint)));
    glVertexAttribDivisor(kTint, 1);
    glEnableVertexAttribArray(kEmission);
    glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, emission)));
    glVertexAttribDivisor(kEmission, 1);
    glBindVertexArray(0);
    drawOrder_.push_back(&batch);
    return batch;
}

// Uploads the batch's instances and draws them all at once. Every vertex array points at the start
// of the same buffer, so upload and draw must stay paired, batch by batch.
void SceneRenderer::Draw(Batch& batch, RenderStats& stats) {
    if (batch.instances.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphaning the buffer lets the driver keep drawing from last frame's copy while we fill it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(Instance)),
                    batch.instances.data());
    glBindVertexArray(batch.vertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.mesh->vertices.size()),
                          static_cast<GLsizei>(batch.instances.size()));
    ++stats.drawCalls;
    stats.triangles += batch.mesh->triangleCount() * batch.instances.size();
}

void SceneRenderer::Clear(const Scene& scene) {
    const auto* fog = globals_.Find(scene.globals(), "_WarFogColor");
    const Color* color = fog ? std::get_if<Color>(fog) : nullptr;
    // A global that is missing or holds another type falls back to this fixed colour.
    const Color sky = color ? *color : Color{0.62f, 0.68f, 0.77f, 1.0f};
    // As dim as the fogged ground, so the edge of the world does not show.
    const float dim = lighting.fogDim;
    glClearColor(sky.r * dim, sky.g * dim, sky.b * dim, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Runs after Clear, whose depth clear would wipe the mask, and before any drawing. Rectangles are
// left, top, right, bottom in pixels from the top-left corner.
void SceneRenderer::MaskHidden(glm::ivec2 size) const {
    if (hiddenRects.empty())
        return;
    // A depth of 0 there: a fragment passes the depth test only when nearer, and none is.
    glEnable(GL_SCISSOR_TEST);
    glClearDepthf(0.0f);
    for (const Vec4& rect : hiddenRects) {
        // Rounded inwards, so a pixel only partly covered is still drawn: 10.3 to 20.7 masks
        // pixels 11 to 19.
        const int left = std::max(0, static_cast<int>(std::ceil(rect.x)));
        const int right = std::min(size.x, static_cast<int>(std::floor(rect.z)));
        const int top = std::max(0, static_cast<int>(std::ceil(rect.y)));
        const int bottom = std::min(size.y, static_cast<int>(std::floor(rect.w)));
        if (right <= left || bottom <= top)
            continue;
        // GL counts from the bottom: on a height of 100, top 10 and bottom 50 become y 50 and
        // height 40.
        glScissor(left, size.y - bottom, right - left, bottom - top);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // Both are put back, as the next full clear depends on a clear depth of 1 and no scissor.
    glClearDepthf(1.0f);
    glDisable(GL_SCISSOR_TEST);
}

RenderStats SceneRenderer::Render(const Scene& scene, glm::ivec2 size) {
    if (const Camera* camera = scene.mainCamera())
        return Render(scene, *camera, size);
    glViewport(0, 0, size.x, size.y);
    Clear(scene);
    return {};
}

RenderStats SceneRenderer::Render(const Scene& scene, const Camera& camera, glm::ivec2 size) {
    RenderStats stats;
    const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    Collect(scene.renderables(), Frustum(viewProjection), stats);

    glViewport(0, 0, size.x, size.y);
    Clear(scene);
    MaskHidden(size);
    BeginPasses(scene, viewProjection);
    DrawOpaquePass(stats);
    DrawBlendedPass(stats);
    glBindVertexArray(0);
    return stats;
}

void SceneRenderer::Collect(const RenderRegistry& drawables, const Frustum& view, RenderStats& stats) {
    for (Batch* batch : drawOrder_) {
        batch->instances.clear();
        batch->largestInView = 0.0f;
    }
    for (const MeshRenderer* renderer : drawables.renderers())
        CollectMesh(*renderer, view, stats);
    CopySink copies(*this, view, stats);
    for (const MeshInstanceSource* source : drawables.instanceSources())
        source->CollectInstances(copies);
    for (const ParticleEmitter* emitter : drawables.emitters())
        CollectParticles(*emitter, view);
}

void SceneRenderer::CollectMesh(const MeshRenderer& renderer, const Frustum& view, RenderStats& stats) {
    if (!renderer.mesh)
        return;
    const Transform& transform = renderer.transform();
    const Color& c = renderer.color;
    // Only the x scale counts, the shadow being round: radius 0.5 at scale 2 gives 1.
    const float shadow =
        renderer.shadowRadius > 0.0f ? renderer.shadowRadius * transform.lossyScale().x : 0.0f;
    CollectCopy(renderer.mesh, transform.localToWorld(), Vec4(c.r, c.g, c.b, c.a),
                Vec4(renderer.emission, renderer.rimStrength, 0.0f, 0.0f), renderer.translucent, shadow, view,
                stats);
}

void SceneRenderer::CollectCopy(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, const Vec4& tint,
                                const Vec4& emission, bool translucent, float shadowRadius,
                                const Frustum& view, RenderStats& stats) {
    Batch& batch = BatchFor(mesh);
    // Set by each copy, so the last one collected decides for the whole mesh, even if it is out of
    // view.
    batch.translucent = translucent;
    const Vec3 centre(model * Vec4(batch.boundsCentre, 1.0f));
    const float reach = batch.boundsRadius * LargestScale(model);
    // Mesh and shadow are culled apart, as a shadow can show while the mesh above it is out of
    // view.
    if (view.Sees(centre, reach)) {
        batch.largestInView = std::max(batch.largestInView, reach);
        batch.instances.push_back({model, tint, emission});
        ++stats.objects;
    }
    if (shadowRadius > 0.0f) {
        // Pushed a little away from the sun, so a shadow peeks out from under its tree.
        const Vec3 away = -Vec3(lighting.towardSun.x, 0.0f, lighting.towardSun.z);
        // With radius 2 the shift is 1.2 times the sun's horizontal part, so a sun straight
        // overhead gives none.
        const Vec3 at = Vec3(model[3]) + away * (shadowRadius * kShadowLean);
        // Laid at a fixed height whatever the model's own, so the ground is taken to be near y =
        // 0.
        const Mat4 disc = glm::scale(glm::translate(Mat4(1.0f), Vec3(at.x, kShadowLift, at.z)),
                                     Vec3(shadowRadius, 1.0f, shadowRadius));
        if (view.Sees(Vec3(at.x, kShadowLift, at.z), shadowRadius))
            shadow_->instances.push_back({disc, Vec4(1.0f), Vec4(0.0f)});
    }
}

void SceneRenderer::CollectParticles(const ParticleEmitter& emitter, const Frustum& view) {
    if (!emitter.mesh || emitter.particles().empty())
        return;
    Batch& batch = BatchFor(emitter.mesh);
    const Vec4 emission(emitter.settings.emission, 0.0f, 0.0f, 0.0f);
    // Particles turn about the mesh's origin, so the sphere round that point must hold the mesh at
    // any angle: radius 1 centred 0.5 away needs 1.5 before scaling.
    const float reach = (batch.boundsRadius + glm::length(batch.boundsCentre)) * emitter.settings.size;
    for (const Particle& particle : emitter.particles()) {
        if (!view.Sees(particle.position, reach))
            continue;
        const Color& c = particle.color;
        // largestInView is left alone, so a mesh used by particles alone sorts with 0, ahead of
        // larger things, in the opaque pass.
        batch.instances.push_back({emitter.ModelOf(particle), Vec4(c.r, c.g, c.b, c.a), emission});
    }
}

void SceneRenderer::BeginPasses(const Scene& scene, const Mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    // The test must be strict: masked rectangles hold depth 0, and GL_LEQUAL would let a fragment
    // at 0 through.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our frame is left-handed with no mirror on the way to the screen, so outward faces come out
    // clockwise.
    glFrontFace(GL_CW);

    // Comes before any uniform is set, as glUniform acts on the program in use.
    glUseProgram(program_.id());
    globals_.Apply(scene.globals(), program_);
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program_.Uniform("uTowardSun"), 1, glm::value_ptr(lighting.towardSun));
    Uniform(program_, "uSunColor", lighting.sun);
    Uniform(program_, "uSkyAmbient", lighting.skyAmbient);
    Uniform(program_, "uGroundAmbient", lighting.groundAmbient);
    Uniform(program_, "uFireGlow", lighting.fireGlow);
    glUniform1f(program_.Uniform("uFogDim"), lighting.fogDim);
    glActiveTexture(GL_TEXTURE0 + kFogNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, fogNoise_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_.Uniform("uFogNoise"), kFogNoiseUnit);
    glUniform1f(program_.Uniform("uFogNoiseSize"), static_cast<float>(kFogNoiseSize));
}

// Small things first and the ground, which lies under everything, last: what is drawn later
// behind something already there fails the depth test before it is shaded, so the ground's
// pixels are shaded once and only where they show.
void SceneRenderer::DrawOpaquePass(RenderStats& stats) {
    glUniform1f(program_.Uniform("uUnlit"), 0.0f);
    glDisable(GL_BLEND);
    opaqueOrder_.clear();
    for (Batch* batch : drawOrder_) {
        if (batch != shadow_ && !batch->translucent && !batch->instances.empty())
            opaqueOrder_.push_back(batch);
    }
    // Ties keep the order in which meshes were first used, so equal sizes do not swap places
    // between frames. A tree reaching 3 goes before a ground reaching 50.
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                     [](const Batch* a, const Batch* b) { return a->largestInView < b->largestInView; });
    for (Batch* batch : opaqueOrder_)
        Draw(*batch, stats);
}

// Translucent meshes and then the blob shadows, unlit and blended, writing no depth so that
// what lies behind them still shows.
void SceneRenderer::DrawBlendedPass(RenderStats& stats) {
    glUniform1f(program_.Uniform("uUnlit"), 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Drawn in order of first use, with the depth test still on, so solid things in front hide
    // them.
    for (Batch* batch : drawOrder_) {
        if (batch->translucent)
            Draw(*batch, stats);
    }
    Draw(*shadow_, stats);
    // Must be restored: glClear honours the depth mask, and the next frame's depth clear would
    // otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
