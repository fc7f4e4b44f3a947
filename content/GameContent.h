#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BuildingContent.h"
#include "content/FireplaceContent.h"
#include "content/PickUpContent.h"
#include "content/ProgressionContent.h"
#include "content/VillagerContent.h"
#include "content/WorldPalette.h"
#include "game/audio/SoundTuning.h"
#include "game/economy/MoneyData.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/MapDefinition.h"
#include "game/progression/UpgradeData.h"

namespace content {

// One world as its file describes it.
struct WorldContent {
    std::string file;  ///< relative to the content directory, for messages
    int index = 0;     ///< its place in the list of worlds
    std::string name;
    std::vector<game::UpgradeData*> upgrades;   ///< the world's upgrade tracks, in button order
    WorldBuildingsContent buildings;            ///< its sites and build chain
    std::optional<game::MapDefinition> map;     ///< its rings, stones placed by hand and fog
    std::optional<FireplaceContent> fireplace;  ///< the looks of its fire
    WorldVillagersContent villagers;            ///< its population and the houses that bring it
    WorldPickUpsContent pickUps;                ///< its tools, rewards and money bags
    game::WorldExperience experience;           ///< its levels; the game's default when it sets none
    std::deque<game::MissionData> missions;     ///< its mission chain, in order
    WorldPalette look;                          ///< the colours it is drawn in
};

// Everything the game reads from the content directory, checked and ready to build scenes from.
// The data assets it holds are shared by reference while the game runs, so it outlives the scene,
// and it is never copied (the assets' addresses are what the game holds on to).
struct GameContent {
    GameContent() = default;
    GameContent(GameContent&&) = default;
    GameContent& operator=(GameContent&&) = default;
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    std::filesystem::path directory;
    std::vector<WorldContent> worlds;

    std::deque<game::ResourceDataSO> resources;                                     ///< one per resource type
    std::map<std::string, game::ResourceDataInventorySO, std::less<>> inventories;  ///< by content id
    std::map<std::string, std::unique_ptr<game::UpgradeData>, std::less<>> upgrades;  ///< by content id
    BuildingDefinitions buildings;                                                    ///< by content id
    VillagersContent villagers;  ///< the kinds of villager
    std::unique_ptr<game::MoneyData> money = std::make_unique<game::MoneyData>();

    // What the player should hear about content that was left out (a world file that is gone).
    std::vector<std::string> notices;

    bool analyticsSendEvent = true;
    bool skipOnboarding = false;  ///< the tutorials are switched off: a fresh game starts as after them
    game::SoundsTuning sounds;    ///< the sounds as made in code when no sounds file is listed

    std::string resourcesFile;  ///< where the inventories come from, for messages
    std::string upgradesFile;   ///< where the upgrade tracks come from, for messages

    const game::ResourceDataSO* Resource(game::ResourceTypeEnum type) const;
    // Every preference entry that holds a record going with the save document: each world's
    // inventories, chain position and tool marks, the upgrade levels and the reward marks.
    std::vector<std::string> ProgressRecordKeys() const;
    // An inventory by its content id; null when there is none.
    game::ResourceDataInventorySO* Inventory(std::string_view id);
};

// Loads and checks the whole content directory. Throws engine::ContentError naming the file, the
// field and the reason for the first problem found. A world file that is missing ends the list of
// worlds before it, with a notice, so a game saved further on resumes at the last world there is;
// without its first world there is no game.
GameContent LoadGameContent(const std::filesystem::path& directory);

}  // namespace content
