#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Where a MeshInstanceSource puts the copies it draws this frame.
class MeshInstanceSink {
public:
    virtual ~MeshInstanceSink() = default;
    // Whether some of the sphere (world space) lies in the camera's view: a source can leave out
    // a whole group of copies at once.
    virtual bool Sees(const Vec3& centre, float radius) const = 0;
    // A copy of `mesh` at `model`, drawn as a MeshRenderer with that mesh and no tint would be;
    // `shadowRadius` (world units, 0: none) lays a blob shadow under the point `model` places, and
    // `rimStrength` is a MeshRenderer's glow on the edges.
    virtual void Add(const std::shared_ptr<const Mesh>& mesh, const Mat4& model, float shadowRadius,
                     float rimStrength = 0.0f) = 0;
};

// Draws many copies of a few shared meshes without a scene object or a MeshRenderer per copy
// (a forest's trees, stumps, snow and grass): it lists its copies each frame it is drawn. It is
// drawn while registered in its scene's RenderRegistry.
class MeshInstanceSource {
public:
    MeshInstanceSource() = default;
    MeshInstanceSource(const MeshInstanceSource&) = delete;
    MeshInstanceSource& operator=(const MeshInstanceSource&) = delete;
    virtual ~MeshInstanceSource() = default;

    virtual void CollectInstances(MeshInstanceSink& sink) const = 0;

private:
    friend class RenderRegistry;
    int registrySlot_ = -1;  ///< place in the scene's RenderRegistry while registered, else -1
};

}  // namespace engine
