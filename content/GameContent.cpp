/*
 * Reads the game's JSON files into one GameContent and refuses content that does not fit together.
 * LoadGameContent follows the order of dependence: resources, upgrade tracks and building
 * definitions, then the worlds one by one, then the villagers, who need the worlds' sites, and
 * last the check of save keys. Later records refer to earlier ones through pointers into the
 * GameContent, so resources, inventories and upgrades must be complete before a world looks them
 * up. The checks made here report the file and the field at fault.
 */
#include "content/GameContent.h"

#include <algorithm>

#include "content/SoundContent.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "game/buildings/BuildingManager.h"

namespace content {
namespace {

using engine::ContentFile;
using engine::JsonField;

// Used for ids and world names, which serve as keys or in messages, so an empty one is refused
// where it is read.
std::string NonEmptyText(const JsonField& field) {
    std::string text = field.As<std::string>();
    if (text.empty())
        field.Fail("must not be empty");
    return text;
}

// Fills the resources completely before it reads the inventories, whose entries find their
// resources through the lookup below.
void LoadResources(GameContent& content, const std::string& file) {
    const ContentFile loaded = ContentFile::Load(content.directory / file, file);
    const JsonField root = loaded.root();

    const JsonField resources = root["resources"];
    for (std::size_t i = 0; i < resources.size(); ++i) {
        game::ResourceDataSO resource = game::ResourceDataSO::FromJson(resources[i]);
        // Looks among the resources stored so far, so it is the second definition of a type that
        // gets the error.
        if (content.Resource(resource.resourceType))
            resources[i]["resourceType"].Fail("defined twice");
        // Growing this vector can move its elements. Pointers from Resource() may be kept only
        // once this loop is done, and nothing may be added later.
        content.resources.push_back(std::move(resource));
    }
    // Wood and stone are required because LoadVillagers later hands both on by pointer; after this
    // check neither can be null.
    for (const game::ResourceTypeEnum type : {game::ResourceTypeEnum::Wood, game::ResourceTypeEnum::Stone}) {
        if (!content.Resource(type))
            resources.Fail(std::string("must define ") + game::ResourceTypeName(type));
    }

    const game::ResourceDataLookup find = [&content](game::ResourceTypeEnum type) {
        return content.Resource(type);
    };
    const JsonField inventories = root["inventories"];
    for (std::size_t i = 0; i < inventories.size(); ++i) {
        const JsonField entry = inventories[i];
        std::string id = NonEmptyText(entry["id"]);
        if (content.Inventory(id))
            entry["id"].Fail("'" + id + "' is used twice");
        content.inventories.emplace(std::move(id), game::ResourceDataInventorySO::FromJson(entry, find));
    }
}

// Runs before the buildings, worlds and villagers, which name tracks by id. Each track is held by
// pointer, so its address stays the same and can be used to recognise it.
void LoadUpgrades(GameContent& content, const std::string& file) {
    const ContentFile loaded = ContentFile::Load(content.directory / file, file);
    const JsonField tracks = loaded.root()["upgrades"];
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::string id = NonEmptyText(tracks[i]["id"]);
        if (content.upgrades.count(id))
            tracks[i]["id"].Fail("'" + id + "' is used twice");
        content.upgrades.emplace(std::move(id), game::UpgradeData::FromJson(tracks[i]));
    }
}

void LoadBuildings(GameContent& content, const std::string& file) {
    const ContentFile loaded = ContentFile::Load(content.directory / file, file);
    const game::ResourceDataLookup find = [&content](game::ResourceTypeEnum type) {
        return content.Resource(type);
    };
    // The definitions find their resources through the lookup, which reads content.resources, so
    // LoadResources must have run.
    LoadBuildingDefinitions(loaded.root(), find, content.buildings);
}

// A speed, a capacity or a time of 0 or less stops villagers for good (or makes them divide by it).
void RequirePositiveValues(const GameContent& content, const game::UpgradeData* track,
                           const std::string& user, const std::string& meaning) {
    // A setting without a track has no values to check.
    if (!track)
        return;
    std::string id;
    // Only the track's address is known here, so its id is searched for by comparing pointers. The
    // id is used just for the error message.
    for (const auto& [name, candidate] : content.upgrades) {
        if (candidate.get() == track)
            id = name;
    }
    for (std::size_t level = 0; level < track->ugradeLevels.size(); ++level) {
        // Written as "not greater than 0" so that a NaN is refused as well, which "<= 0" would let
        // through. For values 2, 1, 0 the error names ugradeLevels[2].
        if (!(track->ugradeLevels[level].upgradeDataValue > 0.0f)) {
            throw engine::ContentError(
                content.upgradesFile,
                "upgrades['" + id + "'].ugradeLevels[" + std::to_string(level) + "].upgradeDataValue",
                "must be > 0: it is " + meaning + " (" + user + ")");
        }
    }
}

// The kinds of villager, then each world's population, once the worlds' sites are known.
void LoadVillagers(GameContent& content, const std::string& file) {
    const ContentFile loaded = ContentFile::Load(content.directory / file, file);
    const JsonField root = loaded.root();
    // Calls the overload with four arguments, which reads the kinds and settings, and not this
    // function again. An unknown upgrade id reaches it as a null pointer.
    LoadVillagers(
        root,
        {content.Resource(game::ResourceTypeEnum::Wood), content.Resource(game::ResourceTypeEnum::Stone)},
        [&content](std::string_view id) {
            const auto track = content.upgrades.find(id);
            return track == content.upgrades.end() ? nullptr : track->second.get();
        },
        content.villagers);
    // The same check guards all four tracks, since walking, carrying and harvesting each break
    // down on a value of 0 or less.
    const VillagerSettings& settings = content.villagers.settings;
    RequirePositiveValues(content, settings.speedUpgrade, file + ": settings.speedUpgrade",
                          "the villagers' walking speed");
    RequirePositiveValues(content, settings.capacityUpgrade, file + ": settings.capacityUpgrade",
                          "the villagers' carrying capacity");
    RequirePositiveValues(content, settings.woodHarvestUpgrade, file + ": settings.woodHarvestUpgrade",
                          "a harvesting time factor");
    RequirePositiveValues(content, settings.stoneHarvestUpgrade, file + ": settings.stoneHarvestUpgrade",
                          "a harvesting time factor");
    const JsonField worlds = root["worlds"];
    // More entries than worlds is an error, unless a notice says the world list was cut short. Say
    // three worlds are listed and the third file is missing: two are loaded, and the third entry
    // here is passed over.
    if (worlds.size() > content.worlds.size() && content.notices.empty())
        worlds.Fail("lists more worlds than the game has");
    // The smaller count bounds the loop, so a world without an entry keeps the villagers it was
    // constructed with.
    for (std::size_t i = 0; i < std::min(worlds.size(), content.worlds.size()); ++i) {
        WorldContent& world = content.worlds[i];
        world.villagers = LoadWorldVillagers(worlds[i], content.villagers, world.buildings);
        // A track the world does not set up publishes nothing, and its villagers would read 0.
        for (const WorldVillagersContent::HouseContent& house : world.villagers.houses) {
            const VillagerKindContent* kind = content.villagers.KindOf(house.villager);
            for (const game::UpgradeData* track : content::UpgradesRead(kind->settings)) {
                // Comparing pointers is enough, because a world's list and the villagers' settings
                // both take their tracks from content.upgrades.
                if (std::find(world.upgrades.begin(), world.upgrades.end(), track) == world.upgrades.end()) {
                    worlds[i].Fail("its villagers read the upgrade '" + track->playerPrefName + "', which " +
                                   world.file + " does not list");
                }
            }
        }
    }
}

// Fields left out get a default: a value of 0, the icon "Coin" and save ID 0.
void LoadMoney(GameContent& content, const JsonField& money) {
    content.money = std::make_unique<game::MoneyData>(
        money.Or("defaultValue", 0), money.Or<std::string>("icon", "Coin"), money.Or("saveID", 0));
}

// Experience has to be settled before the missions, which are loaded against the number of levels
// it ends up with. A world's own experience replaces the default as a whole; the two are not
// merged.
void LoadProgression(const GameContent& content, WorldContent& world, const engine::JsonField& root,
                     const std::optional<game::WorldExperience>& defaultExperience) {
    if (const auto experience = root.Find("experience")) {
        world.experience = LoadWorldExperience(*experience, world.buildings);
    } else if (defaultExperience) {
        world.experience = *defaultExperience;
    }
    if (const auto missions = root.Find("missions")) {
        // Answers null both for an unknown id and for a track that exists but that this world does
        // not list, so missions can use only upgrades the world has.
        const WorldUpgradeLookup upgrades = [&content, &world](std::string_view id) -> game::UpgradeData* {
            const auto track = content.upgrades.find(id);
            if (track == content.upgrades.end())
                return nullptr;
            const bool listed = std::find(world.upgrades.begin(), world.upgrades.end(),
                                          track->second.get()) != world.upgrades.end();
            return listed ? track->second.get() : nullptr;
        };
        world.missions = LoadWorldMissions(*missions, world.buildings, upgrades,
                                           static_cast<int>(world.experience.levels.size()));
    }
}

// Builds one world from its file, each section resting on those before it: buildings come before
// the map, which is cleared around their sites, the map before the pick-ups and the fireplace, and
// the progression last. Sections looked up with Find may be left out.
WorldContent LoadWorld(GameContent& content, const std::string& file, int index,
                       const std::optional<game::WorldExperience>& defaultExperience) {
    const ContentFile loaded = ContentFile::Load(content.directory / file, file);
    const JsonField root = loaded.root();
    WorldContent world;
    world.file = file;
    world.index = index;
    world.name = NonEmptyText(root["name"]);
    if (const auto look = root.Find("look"))
        world.look = WorldPalette::FromJson(*look);
    if (const auto upgrades = root.Find("upgrades")) {
        for (std::size_t i = 0; i < upgrades->size(); ++i) {
            const std::string id = (*upgrades)[i].As<std::string>();
            const auto track = content.upgrades.find(id);
            if (track == content.upgrades.end())
                (*upgrades)[i].Fail("no upgrade track '" + id + "'");
            // The world borrows the track; content.upgrades goes on owning it.
            world.upgrades.push_back(track->second.get());
        }
    }
    world.buildings = LoadWorldBuildings(
        root, content.buildings, [&content](game::ResourceTypeEnum type) { return content.Resource(type); },
        [&content](std::string_view id) { return content.Inventory(id); });
    if (const auto map = root.Find("map")) {
        world.map = game::MapDefinition::FromJson(
            *map, [&content](game::ResourceTypeEnum type) { return content.Resource(type); });
        // A site with a reserve inventory goes into both lists, so ClearAround can treat the
        // surroundings of reserves differently from those of other sites.
        std::vector<engine::Vec3> sites, reserves;
        for (const BuildingSiteContent& site : world.buildings.sites) {
            sites.push_back(site.position);
            if (site.reserveInventory)
                reserves.push_back(site.position);
        }
        world.map->ClearAround(sites, reserves);
    }
    if (const auto pickUps = root.Find("pickUps")) {
        // Pick-ups can exist without a map, in which case the loader gets a null pointer and there
        // are no trees to clear.
        world.pickUps = LoadWorldPickUps(*pickUps, world.map ? &*world.map : nullptr);
        // No tree grows over a pick-up, so that every one of them is in plain sight.
        if (world.map) {
            for (const ToolPickUpContent& tool : world.pickUps.tools)
                world.map->treeClearings.push_back({tool.placement.position, kPickUpClearing});
            for (const RewardPickUpContent& reward : world.pickUps.rewards)
                world.map->treeClearings.push_back({reward.placement.position, kPickUpClearing});
        }
    }
    if (const auto fireplace = root.Find("fireplace")) {
        // No map counts as 0 rings. As at least 1 level is always asked for when the site is
        // missing, a fireplace section without a map is refused there.
        const int mapAreas = world.map ? static_cast<int>(world.map->mapAreas.size()) : 0;
        const BuildingSiteContent* site =
            world.buildings.FirstOfType(game::BuildingElementTypeEnum::Fireplace);
        // The added 1 is for level 0, the unbuilt fire: a site with 3 levels can show levels 0 to
        // 3, so 4 looks and 4 rings are needed.
        world.fireplace = LoadFireplace(*fireplace, site ? site->LevelCount() + 1 : 1, mapAreas);
    }
    LoadProgression(content, world, root, defaultExperience);
    return world;
}

}  // namespace

// Gives a pointer into the resources vector, or null if the type is not defined. The loaders use
// it both to spot duplicates and to link records.
const game::ResourceDataSO* GameContent::Resource(game::ResourceTypeEnum type) const {
    for (const game::ResourceDataSO& resource : resources) {
        if (resource.resourceType == type)
            return &resource;
    }
    return nullptr;
}

// Null means the id is unknown. The pointer leads to the stored inventory itself, so changes
// through it are seen by all who share it.
game::ResourceDataInventorySO* GameContent::Inventory(std::string_view id) {
    const auto found = inventories.find(id);
    return found == inventories.end() ? nullptr : &found->second;
}

namespace {

// A key two records share would mix their counts in the store: no two may ever meet.
void CheckSaveKeysAreUnique(const GameContent& content) {
    // The first record to claim a key owns it. A second claim throws, naming the newcomer's file
    // and field and, in the message, the earlier owner.
    std::map<std::string, std::string> owners;  // key -> what stores under it
    auto claim = [&](const std::string& key, const std::string& file, const std::string& field,
                     const std::string& owner) {
        const auto [found, fresh] = owners.emplace(key, owner);
        if (!fresh) {
            throw engine::ContentError(file, field,
                                       "its save key '" + key + "' is also the save key of " + found->second);
        }
    };
    // Upgrade keys carry no world index, so each is claimed once for the whole game.
    for (const auto& [id, track] : content.upgrades) {
        claim(track->LevelKey(), content.upgradesFile, "upgrades['" + id + "'].playerPrefName",
              "upgrade '" + id + "' (" + content.upgradesFile + ")");
    }
    // Inventory keys start with the world's index, so they are claimed once per world. Checking
    // the joined text matters: index 1 with "2Wood" and index 12 with "Wood" both give "12Wood".
    for (const WorldContent& world : content.worlds) {
        for (const auto& [id, inventory] : content.inventories) {
            claim(std::to_string(world.index) + inventory.prefSaveString, content.resourcesFile,
                  "inventories['" + id + "'].prefSaveString",
                  "inventory '" + id + "' (" + content.resourcesFile + ")");
        }
    }
}

}  // namespace

// Builds each key from the same parts as the record's own key, so a change to how a key is formed
// must be made here too. Upgrades give one key each, inventories one per world, and each world
// adds its building request key.
std::vector<std::string> GameContent::ProgressRecordKeys() const {
    std::vector<std::string> keys;
    for (const auto& [id, track] : upgrades)
        keys.push_back(track->LevelKey());
    for (const WorldContent& world : worlds) {
        const std::string index = std::to_string(world.index);
        for (const auto& [id, inventory] : inventories)
            keys.push_back(index + inventory.prefSaveString);
        keys.push_back(game::BuildingManager::RequestKeyOf(world.index));
        // Tools put the world's index before their name and rewards do not: in world 1, "axe"
        // gives "1axe" for a tool but stays "axe" for a reward. A pick-up with an empty name adds
        // no key.
        for (const ToolPickUpContent& tool : world.pickUps.tools) {
            if (!tool.placement.collectiblePlayerPref.empty())
                keys.push_back(index + tool.placement.collectiblePlayerPref);
        }
        for (const RewardPickUpContent& reward : world.pickUps.rewards) {
            if (!reward.placement.collectiblePlayerPref.empty())
                keys.push_back(reward.placement.collectiblePlayerPref);
        }
    }
    return keys;
}

// Takes the folder that holds game.json; the files named in it are found relative to that folder.
// Resources, upgrades and worlds are required, while the other sections may be absent and then
// leave their defaults in place.
GameContent LoadGameContent(const std::filesystem::path& directory) {
    const ContentFile game = ContentFile::Load(directory / "game.json", "game.json");
    const JsonField root = game.root();

    GameContent content;
    content.directory = directory;
    content.resourcesFile = root["resources"].As<std::string>();
    content.upgradesFile = root["upgrades"].As<std::string>();
    LoadResources(content, content.resourcesFile);
    LoadUpgrades(content, content.upgradesFile);
    if (const auto buildings = root.Find("buildings"))
        LoadBuildings(content, buildings->As<std::string>());
    if (const auto money = root.Find("money"))
        LoadMoney(content, *money);
    if (const auto analytics = root.Find("analytics"))
        content.analyticsSendEvent = analytics->Or("sendEvent", true);
    if (const auto onboarding = root.Find("onboarding"))
        content.skipOnboarding = onboarding->Or("skipOnboarding", false);
    if (const auto sounds = root.Find("sounds"))
        content.sounds = LoadSoundsFile(directory, sounds->As<std::string>());

    // The levels of a world that sets none of its own.
    std::optional<game::WorldExperience> defaultExperience;
    // Read with an empty set of buildings, because these levels belong to no particular world.
    if (const auto experience = root.Find("experience"))
        defaultExperience = LoadWorldExperience(*experience, {});

    const JsonField worlds = root["worlds"];
    if (worlds.size() == 0)
        worlds.Fail("must list at least one world");
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const std::string file = worlds[i].As<std::string>();
        // Only worlds after the first may be missing. The list stops at the gap, even if later
        // files exist, so world indices stay without holes. With i at 2, two worlds are loaded and
        // the notice says the game ends at world 2.
        if (i > 0 && !std::filesystem::exists(directory / file)) {
            content.notices.push_back("the world file " + file + " is missing: the game ends at world " +
                                      std::to_string(i) + " (" + content.worlds.back().name + ")");
            break;
        }
        WorldContent world = LoadWorld(content, file, static_cast<int>(i), defaultExperience);
        // Compares with the worlds already accepted, so the error falls on the later file and
        // names the earlier one.
        for (const WorldContent& earlier : content.worlds) {
            if (earlier.name == world.name)
                throw engine::ContentError(world.file, "name",
                                           "'" + world.name + "' is already the name of " + earlier.file +
                                               ": the world list tells worlds apart by name");
        }
        content.worlds.push_back(std::move(world));
    }
    // Has to wait for the loop above: it writes into the loaded worlds and checks their houses and
    // upgrade lists.
    if (const auto villagers = root.Find("villagers"))
        LoadVillagers(content, villagers->As<std::string>());
    // Comes last because the keys depend on the upgrades, the inventories and the full list of
    // worlds.
    CheckSaveKeysAreUnique(content);
    return content;
}

}  // namespace content
