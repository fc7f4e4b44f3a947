#pragma once

#include <vector>

#include "engine/render/Icon.h"

namespace content {

// The game's icons by name, as Images and sprite tags name them (names are case sensitive):
//   Resources and money:  Wood, Stone, Coin, Villager
//   Tools and marks:      Axe, Pickaxe, Lock, Check, Star, Arrow (points right), Alert, Fire
//   Menus:                Gear (options), Globe (world menu), Map, UpgradeTab (the upgrade
//                         panel's button), RedDot (a badge behind a count)
//   Upgrades:             Boots (walking speed), Backpack (carrying capacity)
//   Building kinds:       Fireplace, WoodReserve, StoneReserve, Workbench, Fence, Flowers,
//                         ToothBones, House (Axe and Pickaxe above serve their buildings too)
// Units: the icon's square, (0, 0) top-left.
std::vector<engine::IconDesign> IconDesigns();

}  // namespace content
