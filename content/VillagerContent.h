#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/villagers/VillagerDataSO.h"

namespace engine {
class AnimatorController;
class GameObject;
class JsonField;
}  // namespace engine

namespace game {
class HeartholdWorldInstance;
class MapManager;
class UpgradeData;
}  // namespace game

namespace content {

struct WorldBuildingsContent;

// What every villager shares: its reach, its stroke, the upgrades that give its speed, its capacity
// and the multipliers on its harvesting time.
struct VillagerSettings {
    float resourceSnapDistance = 1.5f;                 ///< [> 0] metres around a tree searched for a target
    float strokeLength = 0.8f;                         ///< [> 0] seconds of the stroke clip at speed 1
    float hitTime = 0.4f;                              ///< [0, 1] where in the stroke the hit lands
    int skins = 3;                                     ///< [>= 1] looks each villager carries
    game::UpgradeData* speedUpgrade = nullptr;         ///< its published value is the walking speed
    game::UpgradeData* capacityUpgrade = nullptr;      ///< its published value is the capacity
    game::UpgradeData* woodHarvestUpgrade = nullptr;   ///< none: Wood strokes keep their time
    game::UpgradeData* stoneHarvestUpgrade = nullptr;  ///< none: Stone strokes keep their time
    engine::LayerMask resourceLayer = engine::kAllLayers;
    std::shared_ptr<const engine::AnimatorController> animator;  ///< built once for every skin
};

// One kind of villager with its own two inventories, so that villagers count apart. Its settings
// are the shared ones with the upgrade tracks of its own world, when it names them.
struct VillagerKindContent {
    std::string id;
    VillagerSettings settings;
    game::VillagerDataSO data;
    int skin = 0;                                              ///< [>= 0] taken modulo the settings' skins
    std::array<game::ResourceDataInventorySO, 2> inventories;  ///< Wood, then Stone
};

// A world's population: the kinds in creation order, and the house sites with the kind each brings.
struct WorldVillagersContent {
    struct HouseContent {
        std::size_t site = 0;  ///< index into the world's building sites
        const game::VillagerDataSO* villager = nullptr;
    };
    std::vector<const game::VillagerDataSO*> kinds;
    std::vector<HouseContent> houses;
};

struct VillagersContent {
    VillagerSettings settings;
    std::deque<VillagerKindContent> kinds;  ///< a deque: the game holds their addresses
    const VillagerKindContent* Kind(std::string_view id) const;
    // The kind whose villager data this is; null for none of these kinds.
    const VillagerKindContent* KindOf(const game::VillagerDataSO* data) const;
};

// The tracks villagers with these settings read; a world with such villagers must list them all.
std::vector<const game::UpgradeData*> UpgradesRead(const VillagerSettings& settings);

using UpgradeLookup = std::function<game::UpgradeData*(std::string_view id)>;

// {"settings": {...}, "kinds": [{"id", "cardName", "eventName", "skin", "upgrades"}, ...]}. A kind's
// "upgrades" names the tracks of its own world in place of the settings' ("speedUpgrade", ...). The
// kinds' templates are made here. Throws engine::ContentError naming the field.
void LoadVillagers(const engine::JsonField& root, const std::array<const game::ResourceDataSO*, 2>& resources,
                   const UpgradeLookup& upgrades, VillagersContent& villagers);

// {"kinds": ["villager_1", ...], "houses": [{"site": "house_first", "villager": "villager_1"}]},
// checked against the kinds and the world's sites, which must be houses.
WorldVillagersContent LoadWorldVillagers(const engine::JsonField& json, const VillagersContent& villagers,
                                         const WorldBuildingsContent& buildings);

// A villager as the population instantiates it: body, navigation, harvesting, looks and canvas.
engine::Template VillagerTemplate(const VillagerSettings& settings, VillagerKindContent& kind);

// Adds the world's villager population, the houses' villager parts and the ground the villagers
// walk on, as wide as the map's outer ring. Call after the buildings and the map.
void BuildWorldVillagers(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                         const WorldVillagersContent& villagers, game::MapManager* map);

}  // namespace content
