#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshInstanceSource.h"

namespace game {
class HarvestableObject;
}  // namespace game

namespace content {

// The world's trees and stones, drawn as copies of a few shared meshes with no scene object per
// tree: each harvestable's shown stage (a tree nearly felled is a stump), posed as its model
// stands, its snow out in the cold and a tuft of grass at its foot in the firelight, as its snow
// and ground looks say. Each harvestable keeps a shape of its own chosen from where it stands.
class ForestLook : public engine::Component, public engine::MeshInstanceSource {
public:
    using MeshPtr = std::shared_ptr<const engine::Mesh>;
    struct Meshes {
        MeshPtr stump;
        std::vector<MeshPtr> trees;   ///< [>= 1] kinds of full-grown trees
        std::vector<MeshPtr> stones;  ///< [>= 1]
        MeshPtr treeSnow, stoneSnow;
        std::vector<MeshPtr> tufts;  ///< [>= 1]
        bool snowOutside = true;     ///< the world has snow beyond the fire
    };

    void OnEnable() override;
    void OnDisable() override;

    void UseMeshes(Meshes meshes);
    // Draws this harvestable from now on, until it is destroyed.
    void Dress(game::HarvestableObject& harvestable);
    // Drops the destroyed ones.
    void Forget();
    std::size_t dressed() const { return entries_.size(); }

    void CollectInstances(engine::MeshInstanceSink& sink) const override;

private:
    struct Entry {
        engine::Handle<game::HarvestableObject> harvestable;
        std::uint32_t hash;  ///< of where it stands: picks its kind and size
        float size;          ///< [> 0]
        float turn;          ///< degrees about the up axis
        bool tree;
    };
    void Draw(const Entry& entry, const game::HarvestableObject& harvestable,
              engine::MeshInstanceSink& sink) const;

    Meshes meshes_;
    float reach_ = 0.0f;  ///< farthest point of any mesh from its origin, at size 1
    std::vector<Entry> entries_;
};

}  // namespace content
