/*
 * Turns the building parts of the content JSON into checked data that scene building can use
 * without testing it again. Definitions are loaded first, since each site keeps a plain pointer to
 * one of them; a world's sites are then read and checked one by one. Once the sites are complete,
 * the requests are replayed in file order on a running level per site, which shows whether each
 * step is possible and affordable when its turn comes. The first fault found ends the load with an
 * error on the JSON field that caused it.
 */
#include "content/BuildingContent.h"

#include <optional>
#include <set>
#include <utility>

#include "engine/json/JsonField.h"

namespace content {
namespace {

using engine::JsonField;
using game::BuildingElementTypeEnum;
using game::ResourceTypeEnum;

std::string NonEmptyText(const JsonField& field) {
    std::string text = field.As<std::string>();
    if (text.empty())
        field.Fail("must not be empty");
    return text;
}

engine::Vec3 ReadPosition(const JsonField& field) {
    if (field.size() != 3)
        field.Fail("expected [x, y, z]");
    return {field[0].As<float>(), field[1].As<float>(), field[2].As<float>()};
}

// Decides both ways in ReadReserve: a kind with a resource here must have a "reserve" block, and a
// kind without one must not.
std::optional<ResourceTypeEnum> StoredResource(BuildingElementTypeEnum type) {
    if (type == BuildingElementTypeEnum::WoodReserve)
        return ResourceTypeEnum::Wood;
    if (type == BuildingElementTypeEnum::StoneReserve)
        return ResourceTypeEnum::Stone;
    return std::nullopt;
}

// Hands back a reference to the inventory the lookup found; nothing is copied or owned here, so
// the inventory has to outlive the content that points to it.
game::ResourceDataInventorySO& ReadInventory(const JsonField& field, const InventoryLookup& inventories) {
    const std::string id = field.As<std::string>();
    game::ResourceDataInventorySO* inventory = inventories(id);
    if (!inventory)
        field.Fail("no inventory '" + id + "'");
    return *inventory;
}

// Reads the site's type and level count, so its definition and any price of its own must already
// be set.
void ReadReserve(const JsonField& site, BuildingSiteContent& content, const InventoryLookup& inventories) {
    const std::optional<ResourceTypeEnum> stored = StoredResource(content.type());
    const std::optional<JsonField> reserve = site.Find("reserve");
    if (!stored) {
        if (reserve)
            reserve->Fail("only a reserve building stores resources");
        return;
    }
    if (!reserve)
        site.Fail("reserve: a reserve building needs its inventory and capacities");
    const JsonField inventory = (*reserve)["inventory"];
    content.reserveInventory = &ReadInventory(inventory, inventories);
    if (content.reserveInventory->myResourceData->resourceType != *stored)
        inventory.Fail(std::string("must count ") + game::ResourceTypeName(*stored));
    const JsonField capacities = (*reserve)["capacities"];
    // Entry i is the capacity at level i + 1: with [20, 50] the reserve holds 20 at level 1 and 50
    // at level 2.
    for (std::size_t i = 0; i < capacities.size(); ++i)
        content.capacities.push_back(capacities[i].AtLeast(0));
    // Extra entries are accepted. A site with a price of its own has one level, so one capacity is
    // enough for it.
    if (static_cast<int>(content.capacities.size()) < content.LevelCount())
        capacities.Fail("needs one capacity for each of its " + std::to_string(content.LevelCount()) +
                        " levels");
}

// The order matters: the definition and the site's own price settle LevelCount(), which bounds
// both the start level and the capacities read after them.
BuildingSiteContent ReadSite(const JsonField& site, const BuildingDefinitions& definitions,
                             const game::ResourceDataLookup& find, const InventoryLookup& inventories) {
    BuildingSiteContent content;
    content.id = NonEmptyText(site["id"]);
    const JsonField definition = site["definition"];
    const std::string name = definition.As<std::string>();
    const auto found = definitions.find(name);
    if (found == definitions.end())
        definition.Fail("no building definition '" + name + "'");
    content.definition = found->second.get();
    content.buildingID = site.Or("buildingID", 0);
    if (const std::optional<JsonField> unique = site.Find("uniqueBuildingLevelData"))
        content.uniqueBuildingLevelData = game::BuildingDataSO::BuildingLevelData::FromJson(*unique, find);
    // A start level equal to the count means a site that begins finished. With a price of its own
    // the limit is 1, even if the definition's table has three levels.
    if (const std::optional<JsonField> start = site.Find("startLevel")) {
        content.startLevel = start->AtLeast(0);
        if (content.startLevel > content.LevelCount())
            start->Fail("must be <= " + std::to_string(content.LevelCount()) + ", its level count");
    }
    content.position = ReadPosition(site["position"]);
    content.yawDegrees = site.Or("yaw", 0.0f);
    ReadReserve(site, content, inventories);
    return content;
}

// Walks the chain as the player will, level by level, and refuses what would break a game.
class ChainCheck {
public:
    // Keeps a reference to the world and sizes its levels from the sites, so the sites must be
    // complete before this and stay unchanged while the check is in use.
    explicit ChainCheck(const WorldBuildingsContent& world) : world_(world) {
        for (const BuildingSiteContent& site : world.sites)
            levels_.push_back(site.startLevel);
    }

    // Plays one request. Calls must follow the chain's order, as each is judged by the levels the
    // earlier ones left behind.
    void Raise(const JsonField& request, std::size_t site) {
        const BuildingSiteContent& raised = world_.sites[site];
        const int level = levels_[site];
        const int count = raised.LevelCount();
        if (level >= count)
            request["building"].Fail("raises '" + raised.id + "' past its last level (" +
                                     std::to_string(count) + ")");
        // A stated level is optional and only confirmed, never applied: for a site starting at 0,
        // its second request may say 2 and nothing else.
        if (const std::optional<JsonField> stated = request.Find("level")) {
            if (stated->As<int>() != level + 1)
                stated->Fail("'" + raised.id + "' reaches level " + std::to_string(level + 1) + " here");
        }
        // Checked before the level goes up, so a reserve pays for its own growth from what it
        // holds now: with capacities [20, 50], the step from level 1 to 2 may cost at most 20.
        if (const game::BuildingDataSO::BuildingLevelData* price = raised.FixedPrice(level))
            CheckPrice(request, *price);
        levels_[site] = level + 1;
    }

    // Meaningful only after the last Raise. A site that starts at its last level passes without
    // any request.
    void RequireEverythingBuilt(const JsonField& requests) const {
        for (std::size_t i = 0; i < world_.sites.size(); ++i) {
            const int count = world_.sites[i].LevelCount();
            if (levels_[i] < count)
                requests.Fail("leave '" + world_.sites[i].id + "' at level " + std::to_string(levels_[i]) +
                              " of " + std::to_string(count) + ": the world could never be completed");
        }
    }

private:
    // Only a price's first unit is charged, so only it is checked.
    void CheckPrice(const JsonField& request, const game::BuildingDataSO::BuildingLevelData& price) const {
        const game::ResourceNeedSet::UpgradeDataResourcesUnit& charged =
            price.resourceCost.resourcesNeeds.front();
        const ResourceTypeEnum type = charged.neededResource->resourceType;
        const BuildingElementTypeEnum reserveType = type == ResourceTypeEnum::Wood
                                                        ? BuildingElementTypeEnum::WoodReserve
                                                        : BuildingElementTypeEnum::StoneReserve;
        const int reserveLevel = LevelOfFirst(reserveType);
        const std::string resource = game::ResourceTypeName(type);
        // Villagers can fill up with Stone long before they could carry a Stone price between them.
        if (type == ResourceTypeEnum::Stone && reserveLevel <= 0)
            request["building"].Fail("costs Stone before the Stone reserve is built");
        // A Wood price with no Wood reserve built yet has no capacity to be compared with, so it
        // passes. Returning here also keeps the index below from going negative.
        if (reserveLevel <= 0)
            return;
        // Never null here: a level above 0 came from a site of this kind. Both searches take the
        // first match in site order, so the level and the capacity belong to the same reserve.
        const BuildingSiteContent& reserve = *world_.FirstOfType(reserveType);
        const int capacity = reserve.capacities[static_cast<std::size_t>(reserveLevel - 1)];
        if (charged.needAmount > capacity)
            request["building"].Fail("costs " + std::to_string(charged.needAmount) + " " + resource +
                                     " but the " + resource + " reserve holds at most " +
                                     std::to_string(capacity) + " by then");
    }

    // A kind missing from the world gives 0, the same as one not built yet.
    int LevelOfFirst(BuildingElementTypeEnum type) const {
        for (std::size_t i = 0; i < world_.sites.size(); ++i) {
            if (world_.sites[i].type() == type)
                return levels_[i];
        }
        return 0;
    }

    const WorldBuildingsContent& world_;
    // Current level of each site, by the same index as the world's sites.
    std::vector<int> levels_;
};

}  // namespace

// A site's own price is returned whatever the level. The pointer leads into this site or its
// definition, so it is not to be kept once the site moves. Null means the price can't be known
// from the level alone, and the chain check then skips it.
const game::BuildingDataSO::BuildingLevelData* BuildingSiteContent::FixedPrice(int level) const {
    if (uniqueBuildingLevelData)
        return &*uniqueBuildingLevelData;
    if (definition->ConditionType() != game::BuildingDataSO::ConditionTypeEnum::Level)
        return nullptr;
    return &definition->GetLevelData(level);
}

// Points into the vector, so adding sites afterwards may invalidate it.
const BuildingSiteContent* WorldBuildingsContent::FirstOfType(game::BuildingElementTypeEnum type) const {
    for (const BuildingSiteContent& site : sites) {
        if (site.type() == type)
            return &site;
    }
    return nullptr;
}

void LoadBuildingDefinitions(const JsonField& root, const game::ResourceDataLookup& find,
                             BuildingDefinitions& definitions) {
    const JsonField buildings = root["buildings"];
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        std::string id = NonEmptyText(buildings[i]["id"]);
        // Looked up first because emplace would silently keep the old entry. Ids already in the
        // map from an earlier call count as well.
        if (definitions.count(id))
            buildings[i]["id"].Fail("'" + id + "' is used twice");
        definitions.emplace(std::move(id), std::make_unique<game::BuildingDataSO>(
                                               game::BuildingDataSO::FromJson(buildings[i], find)));
    }
}

WorldBuildingsContent LoadWorldBuildings(const JsonField& root, const BuildingDefinitions& definitions,
                                         const game::ResourceDataLookup& find,
                                         const InventoryLookup& inventories) {
    WorldBuildingsContent world;
    // A world without "buildings" comes back empty, and its requests and delivery inventories are
    // not looked at.
    const std::optional<JsonField> sites = root.Find("buildings");
    if (!sites)
        return world;

    std::set<std::string, std::less<>> ids;
    // Ids are unique across the world, building numbers only within a kind: a Wood and a Stone
    // reserve may both be 0. As 0 is also the default, a second site of the same kind must state
    // its number.
    std::set<std::pair<BuildingElementTypeEnum, int>> keys;
    for (std::size_t i = 0; i < sites->size(); ++i) {
        const JsonField site = (*sites)[i];
        BuildingSiteContent content = ReadSite(site, definitions, find, inventories);
        if (!ids.insert(content.id).second)
            site["id"].Fail("'" + content.id + "' is used twice");
        if (!keys.insert({content.type(), content.buildingID}).second)
            site.Fail("buildingID: " + std::to_string(content.buildingID) + " is used twice for a " +
                      game::BuildingElementTypeName(content.type()));
        world.sites.push_back(std::move(content));
    }
    int fireplaces = 0;
    for (const BuildingSiteContent& site : world.sites)
        fireplaces += site.type() == BuildingElementTypeEnum::Fireplace;
    // An empty list fails here too, with 0 found.
    if (fireplaces != 1)
        sites->Fail("needs exactly one Fireplace, found " + std::to_string(fireplaces));

    const JsonField delivery = root["deliveryInventories"];
    for (std::size_t i = 0; i < delivery.size(); ++i)
        world.deliveryInventories.push_back(&ReadInventory(delivery[i], inventories));

    const JsonField requests = root["requests"];
    if (requests.size() == 0)
        requests.Fail("must list at least one request: a world with nothing to build would end as it began");
    ChainCheck chain(world);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const JsonField request = requests[i];
        const JsonField building = request["building"];
        const std::string id = building.As<std::string>();
        // Searches by position, since requests and running levels both refer to sites by index;
        // ending at size() means no match.
        std::size_t site = 0;
        while (site < world.sites.size() && world.sites[site].id != id)
            ++site;
        if (site == world.sites.size())
            building.Fail("no building '" + id + "' in this world");
        chain.Raise(request, site);
        // The start level only fills the place; the final loop overwrites it.
        world.requests.push_back({site, world.sites[site].startLevel});
    }
    chain.RequireEverythingBuilt(requests);
    // The level each request reaches, for content readers; nothing in the rules reads it.
    std::vector<int> levels;
    for (const BuildingSiteContent& site : world.sites)
        levels.push_back(site.startLevel);
    // Counts up per site in request order: a site starting at 1 with two requests gets 2, then 3.
    // Raise has already made sure that none passes the last level.
    for (BuildingRequestContent& request : world.requests)
        request.level = ++levels[request.site];
    return world;
}

}  // namespace content
