#pragma once

#include <cstdint>

#include "engine/render/Mesh.h"

namespace content {

// The village's procedural models, each standing on y = 0 at the origin, about a world unit per
// metre. Colours are baked in; a MeshRenderer's colour tints them.
namespace models {

using engine::Color;
using engine::Mesh;

Mesh GroundDisc(float radius);                       ///< [radius > 0]
Mesh GroundDisc(float radius, const Color& grass);   ///< the same in a ground colour of its own
Mesh Tree(std::uint32_t seed);                       ///< three cone layers on a trunk, about 4 units high
Mesh Tree(std::uint32_t seed, const Color& leaves);  ///< the same, its leaves near `leaves`
Mesh Stump();
Mesh Stone(std::uint32_t seed);                     ///< a faceted boulder, about 1.6 units across
Mesh Stone(std::uint32_t seed, const Color& rock);  ///< the same in a rock colour of its own
Mesh House(const Color& roof);                      ///< walls, a pitched roof, a door and a chimney
// Buildings that grow with their level [level >= 1]; past their last level they stay as they are.
Mesh Storehouse(const Color& goods, int level = 1);  ///< an open shed; the pile and the shed grow
Mesh Workshop(int level = 1);                        ///< a roofed workbench; a grindstone joins it
Mesh Fence(int level = 1);                           ///< a ring of posts and rails, 5 units across
Mesh ToolStand(bool pickaxe);  ///< a chopping block with an axe in it, or an anvil stone and a pickaxe
Mesh WorkProps();              ///< planks, a sawhorse and a mallet: a construction under way
Mesh GrassTuft(std::uint32_t seed);
Mesh FlowerBed();
Mesh Monument();                      ///< white tusks in an arch
Mesh ConstructionSite();              ///< a pad of planks with corner stakes
Mesh FirePit();                       ///< a ring of stones round logs
Mesh Fire();                          ///< layered flames, 1 unit across
Mesh Villager(const Color& clothes);  ///< a capsule body and a head, 1.35 units high

// A villager in parts, for a body that moves: the trunk stands on the hips at y = 0.35; limbs
// hang from their joint at the origin down -y, so turning the joint swings them.
enum class Headwear { Hair, StrawHat, Hood, Cap };
struct VillagerLook {
    Color clothes;
    Color hair;
    Headwear headwear = Headwear::Hair;
};
Mesh VillagerTrunk(const VillagerLook& look);  ///< body, head and headwear, from the hips up
Mesh VillagerArm();                            ///< 0.42 long, a hand at the end; white, tinted
Mesh VillagerLeg();                            ///< 0.35 long, a foot at the end; white, tinted
Mesh Axe();      ///< held at the origin, the handle down -y, the blade facing +z
Mesh Pickaxe();  ///< held at the origin, the handle down -y, the head across it
Mesh Chip();     ///< a small splinter for hit effects, about a unit long; white, tinted
Mesh Flake();    ///< a flat square for confetti, a unit across; white, tinted
Mesh Coin();     ///< a gold disc on its edge, a unit across
Mesh Marker();   ///< a downward arrow over a ring, for the next place to build
Mesh LitDisc();  ///< a unit disc glowing warm at the centre and fading out at the rim
Mesh SnowCap(float radius, float height);  ///< a white cap to sit on top of a shape

}  // namespace models
}  // namespace content
