#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh at its object's transform. Objects sharing one mesh are drawn together in one
// instanced call, so a forest costs a draw, not a draw per tree: share meshes, don't copy them.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> shape, const Color& tint, float shadow = 0.0f)
        : mesh(std::move(shape)), color(tint), shadowRadius(shadow) {}

    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<const Mesh> mesh;  ///< null draws nothing
    Color color;                       ///< multiplies the mesh's own colours
    float shadowRadius = 0.0f;         ///< dark disc on the ground under it, world units [>= 0]; 0: none
    float emission = 0.0f;             ///< 0: lit by the sun; 1: shines by itself, like a flame [0, 1]
    float rimStrength = 0.0f;          ///< a warm glow on its edges, to single it out [>= 0]; 0: none
    // Drawn after the solid world, blended by its colours' alpha and unlit, like a glow on the
    // ground. Decided per mesh: every renderer of one mesh should agree.
    bool translucent = false;

private:
    friend class RenderRegistry;
    int registrySlot_ = -1;  ///< place in the scene's RenderRegistry while live, else -1
};

}  // namespace engine
