/*
 * Enters the renderer in its scene's registry while enabled and takes it out when disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::OnEnable() {
    scene().renderables().Add(*this);
}

void MeshRenderer::OnDisable() {
    scene().renderables().Remove(*this);
}

}  // namespace engine
