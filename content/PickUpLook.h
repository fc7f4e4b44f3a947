#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace game {
class PickUp;
}

namespace content {

// The low-poly models of the pick-ups: an axe or a pickaxe stuck in a stump, a bag of coins, a
// bundle of logs, a heap of stones, each over a warm glow so that it reads as something to take.
struct PickUpMeshes {
    std::shared_ptr<const engine::Mesh> axe;
    std::shared_ptr<const engine::Mesh> pickaxe;
    std::shared_ptr<const engine::Mesh> bag;
    std::shared_ptr<const engine::Mesh> logs;
    std::shared_ptr<const engine::Mesh> stones;
    std::shared_ptr<const engine::Mesh> glow;

    static PickUpMeshes Make();
};

// Gives a pick-up its model (a child named "Look", under a bobbing holder) and its glow; does
// nothing to one already dressed.
void DressPickUp(game::PickUp& pickUp, const PickUpMeshes& meshes);

// A pick-up's model floats up and down and turns slowly, like a thing waiting to be taken.
class PickUpBob : public engine::Component {
public:
    float phase = 0.0f;  ///< seconds, so that neighbours do not bob together

    void LateTick() override;
};

}  // namespace content
