/*
 * Turns a world's fireplace settings into checked data, then builds the fire from that data on the
 * site of the firecamp building. Loading compares the level entries with the reachable levels and
 * the map's rings before any scene object is made. Building hands the controller its map, levels,
 * models and lit area, then makes it known to the world instance and the map.
 */
#include "content/FireplaceContent.h"

#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/map/MapManager.h"

namespace content {

FireplaceContent LoadFireplace(const engine::JsonField& json, int reachableLevels, int mapAreas) {
    FireplaceContent fireplace;
    const engine::JsonField models = json["models"];
    if (models.size() == 0)
        models.Fail("must name at least one model");
    for (std::size_t i = 0; i < models.size(); ++i)
        fireplace.models.push_back(models[i].As<std::string>());

    // The models are read first because a level entry is parsed against their count.
    const engine::JsonField levels = json["levels"];
    for (std::size_t i = 0; i < levels.size(); ++i) {
        fireplace.levels.push_back(game::FireplaceLevel::FromJson(levels[i], fireplace.models.size()));
    }
    if (static_cast<int>(levels.size()) < reachableLevels) {
        levels.Fail("the fire reaches level " + std::to_string(reachableLevels - 1) + ": it needs " +
                    std::to_string(reachableLevels) + " entries, one per level from 0");
    }
    // With reachableLevels at 4 the fire runs through levels 0 to 3, so at least 4 level entries
    // and 4 rings must exist; spare ones are accepted.
    if (mapAreas < reachableLevels) {
        levels.Fail("the fire reaches level " + std::to_string(reachableLevels - 1) + " but the map has " +
                    std::to_string(mapAreas) + " rings");
    }
    return fireplace;
}

void BuildFireplace(game::HeartholdWorldInstance& registry, game::MapManager* map,
                    const FireplaceContent& content) {
    game::BuildingManager* buildings = registry.buildingManager();
    game::BuildingElement* element = buildings ? buildings->firecampBuilding.get() : nullptr;
    // A world without a building manager or a firecamp building gets no fire, and map->fireplace
    // keeps its value.
    if (!element)
        return;
    engine::GameObject& site = element->gameObject();
    engine::Scene& scene = site.scene();

    auto& fire = site.AddComponent<game::FireplaceController>();
    fire.map = engine::Handle<game::MapManager>(map);
    fire.levels = content.levels;
    // Keep the order of content.models: a level picks its model by index.
    for (const std::string& name : content.models) {
        fire.fireplaceModels.emplace_back(scene.CreateGameObject(name, &site.transform()));
    }
    fire.activeAreaTransform =
        engine::Handle<engine::GameObject>(scene.CreateGameObject("ActiveArea", &site.transform()));
    registry.SetFireplaceController(fire);
    if (map)
        map->fireplace = &fire;
}

}  // namespace content
