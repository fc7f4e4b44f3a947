#pragma once

#include <cstdint>

#include "engine/render/Mesh.h"

namespace engine {

// The village's procedural models, each standing on y = 0 at the origin, about a world unit per
// metre. Colours are baked in; a MeshRenderer's colour tints them.
namespace models {

Mesh GroundDisc(float radius);  ///< [radius > 0]
Mesh Tree(std::uint32_t seed);  ///< three cone layers on a trunk, about 4 units high
Mesh Stump();
Mesh Stone(std::uint32_t seed);       ///< a faceted boulder, about 1.6 units across
Mesh House(const Color& roof);        ///< walls, a pitched roof, a door and a chimney
Mesh Storehouse(const Color& goods);  ///< an open shed with a pile of goods under it
Mesh Workshop();                      ///< a roofed workbench
Mesh Fence();                         ///< a ring of posts and rails, 5 units across
Mesh FlowerBed();
Mesh Monument();                      ///< white tusks in an arch
Mesh ConstructionSite();              ///< a pad of planks with corner stakes
Mesh FirePit();                       ///< a ring of stones round logs
Mesh Fire();                          ///< layered flames, 1 unit across
Mesh Villager(const Color& clothes);  ///< a capsule body and a head, 1.35 units high
Mesh BlobShadow();                    ///< a unit disc, opaque in the middle, clear at the rim

}  // namespace models
}  // namespace engine
