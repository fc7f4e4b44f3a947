/*
 * Loads the villager kinds and each world's use of them from JSON, and builds the objects that
 * bring them into a scene. LoadVillagers reads the shared settings, then gives each kind a copy
 * with its own upgrades and a template that assembles a villager on demand. LoadWorldVillagers
 * resolves a world's kind and site names to data pointers and site indices, and
 * BuildWorldVillagers uses those to set up the ground, the manager and the houses. Templates and
 * worlds point into VillagersContent, so it must outlive them and its kinds must stay in place.
 */
#include "content/VillagerContent.h"

#include "content/BuildingContent.h"
#include "content/MapSceneBuilder.h"
#include "content/ObjectBuilders.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/observable/Observable.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/map/MapManager.h"
#include "game/map/PickUp.h"
#include "game/progression/UpgradeData.h"
#include "game/villagers/House.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerAnimatorController.h"
#include "game/villagers/VillagerCharacterSkin.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "game/villagers/VillagerMovement.h"
#include "game/villagers/VillagerVisualSystem.h"
#include "game/villagers/VillagerVisualToolManager.h"
#include "game/villagers/VillagersManager.h"

namespace content {
namespace {

using engine::JsonField;

// Shared by the navigation agent, the collider and the ground's clearance, so a change keeps all
// three in step.
constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.6f;
constexpr float kStoppingDistance = 0.3f;
constexpr int kSpareAgents = 8;  ///< crowd places beyond the world's villagers
constexpr float kCanvasHeight = 2.4f;
constexpr float kCanvasScale = 0.025f;  ///< big enough to read on a phone from the camera's height
constexpr engine::Vec3 kSpawnOffset{0.0f, 0.0f, 2.5f};  ///< in front of the house's door

// Creates every skin the settings call for, not just the one the kind wears; the visual system
// receives them in index order together with the kind's index. Each has its own Animator, made
// from the one shared controller, and its own hand.
void AddSkins(engine::GameObject& root, const VillagerSettings& settings,
              game::VillagerVisualSystem& visuals) {
    for (int i = 0; i < settings.skins; ++i) {
        engine::GameObject& look = Child(root, "Skin" + std::to_string(i));
        auto& skin = look.AddComponent<game::VillagerCharacterSkin>();
        skin.skinAnimator =
            engine::Handle<engine::Animator>(look.AddComponent<engine::Animator>(settings.animator));
        engine::GameObject& hand = Child(look, "RightHand");
        hand.transform().SetLocalPosition(engine::Vec3(0.35f, 0.9f, 0.2f));
        skin.rightHandTransform = engine::Handle<engine::GameObject>(hand);
        visuals.villagerCharacterSkins.emplace_back(skin);
    }
}

// Splits the wiring in two: the visual system learns the holder and the returned tool manager
// learns the tools, each paired with the resource it is for.
game::VillagerVisualToolManager& AddTools(engine::GameObject& root, game::VillagerVisualSystem& visuals) {
    auto& tools = root.AddComponent<game::VillagerVisualToolManager>();
    engine::GameObject& holder = Child(root, "Tools");
    visuals.toolParentTransform = engine::Handle<engine::GameObject>(holder);
    for (const auto& [name, type] : {std::pair{"Axe", game::ResourceTypeEnum::Wood},
                                     std::pair{"Pickaxe", game::ResourceTypeEnum::Stone}}) {
        engine::GameObject& tool = Child(holder, name);
        // Scaled to nothing, so a tool is unseen at first though its object is active.
        tool.transform().SetLocalScale(engine::Vec3(0.0f));
        tools.myTools.push_back({engine::Handle<engine::GameObject>(tool), type});
    }
    return tools;
}

game::VillagerInventoryCanvas& AddCanvas(engine::GameObject& root) {
    // In world units the board is 160 * 0.025 = 4 wide and 56 * 0.025 = 1.4 high. The sizes and
    // offsets of its children are in the unscaled units.
    engine::GameObject& board =
        UiChild(root, "InventoryCanvas", engine::Vec2(0.0f), engine::Vec2(160.0f, 56.0f));
    board.transform().SetLocalPosition(engine::Vec3(0.0f, kCanvasHeight, 0.0f));
    board.transform().SetLocalScale(engine::Vec3(kCanvasScale));
    auto& tag = board.AddComponent<engine::Canvas>();
    tag.renderMode = engine::Canvas::RenderMode::WorldSpace;
    tag.keepInView = true;  // a villager at the screen's edge still shows its whole load
    auto& canvas = board.AddComponent<game::VillagerInventoryCanvas>();
    auto& background = board.AddComponent<engine::Image>();
    // Takes its colour from the canvas component, which for that reason is added before the image
    // is coloured.
    background.color = canvas.notFullColor;
    canvas.backgroundImage = engine::Handle<engine::Image>(background);
    engine::GameObject& row = UiChild(board, "Row", engine::Vec2(0.0f), engine::Vec2(150.0f, 48.0f));
    canvas.resourcesLayout =
        engine::Handle<engine::HorizontalLayoutGroup>(row.AddComponent<engine::HorizontalLayoutGroup>());
    auto& icon = UiChild(row, "Icon", engine::Vec2(0.0f), engine::Vec2(40.0f)).AddComponent<engine::Image>();
    icon.sprite = "Backpack";
    canvas.resourcesIcon = engine::Handle<engine::Image>(icon);
    auto& count =
        UiChild(row, "Count", engine::Vec2(0.0f), engine::Vec2(100.0f, 40.0f)).AddComponent<engine::Text>();
    canvas.collectedResourcesText = engine::Handle<engine::Text>(count);
    // Centred at (90, 30), just past the board's corner at (80, 28), so the alert sticks out over
    // the edge.
    engine::GameObject& alert = UiChild(board, "FullAlert", engine::Vec2(90.0f, 30.0f), engine::Vec2(36.0f));
    alert.AddComponent<engine::Image>().sprite = "Alert";
    canvas.fullAlertImage = engine::Handle<engine::GameObject>(alert);
    return canvas;
}

// The fireplace asks for the walkable ground to be rebuilt whenever the fire grows; the ground
// lives beside the villagers, the request arrives on the fireplace's own object.
class WalkableGroundLink : public engine::Component, public game::WalkableSurfacePort {
public:
    explicit WalkableGroundLink(engine::NavSurface& ground) : ground_(ground) {}
    void BuildNavMesh() override {
        // The ground is held by a handle, so a request that comes after it is destroyed does
        // nothing.
        if (engine::NavSurface* ground = ground_.get())
            ground->Rebuild();
    }

private:
    engine::Handle<engine::NavSurface> ground_;
};

// The upgrade tracks named in `json` replace those of `settings`; the tracks it leaves out stay.
void ReadUpgradeTracks(const JsonField& json, const UpgradeLookup& upgrades, VillagerSettings& settings) {
    // Pairs each key with a pointer to the setting it fills, so one loop body serves all four.
    for (auto [key, target] : {std::pair{"speedUpgrade", &settings.speedUpgrade},
                               std::pair{"capacityUpgrade", &settings.capacityUpgrade},
                               std::pair{"woodHarvestUpgrade", &settings.woodHarvestUpgrade},
                               std::pair{"stoneHarvestUpgrade", &settings.stoneHarvestUpgrade}}) {
        const auto field = json.Find(key);
        if (!field)
            continue;
        *target = upgrades(field->As<std::string>());
        // A name that is given but unknown is an error; only an absent key keeps the earlier
        // track.
        if (!*target)
            field->Fail("no upgrade track '" + field->As<std::string>() + "'");
    }
}

}  // namespace

// A linear search by exact id, null when there is none. Loading uses it both to refuse a repeated
// id and to resolve the names a world gives.
const VillagerKindContent* VillagersContent::Kind(std::string_view id) const {
    for (const VillagerKindContent& kind : kinds) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// Compares addresses, not contents: the data object must be the one inside a kind, and a copy of
// it finds nothing. Null gives null.
const VillagerKindContent* VillagersContent::KindOf(const game::VillagerDataSO* data) const {
    for (const VillagerKindContent& kind : kinds) {
        if (&kind.data == data)
            return &kind;
    }
    return nullptr;
}

// Lists the tracks that are set, in the order speed, capacity, wood, stone. A track used for two
// purposes appears twice.
std::vector<const game::UpgradeData*> UpgradesRead(const VillagerSettings& settings) {
    std::vector<const game::UpgradeData*> tracks;
    for (const game::UpgradeData* track : {settings.speedUpgrade, settings.capacityUpgrade,
                                           settings.woodHarvestUpgrade, settings.stoneHarvestUpgrade}) {
        if (track)
            tracks.push_back(track);
    }
    return tracks;
}

// The settings must be complete before the kinds are read, because each kind starts from a copy of
// them. The resources are expected with wood at index 0 and stone at index 1, as the inventory
// names below show.
void LoadVillagers(const JsonField& root, const std::array<const game::ResourceDataSO*, 2>& resources,
                   const UpgradeLookup& upgrades, VillagersContent& villagers) {
    const JsonField settings = root["settings"];
    VillagerSettings& shared = villagers.settings;
    shared.resourceSnapDistance = settings["resourceSnapDistance"].Above(0.0f);
    shared.strokeLength = settings["strokeLength"].Above(0.0f);
    const JsonField hitTime = settings["hitTime"];
    // Accepts 0 to 1, both ends included.
    shared.hitTime = hitTime.AtLeast(0.0f);
    if (shared.hitTime > 1.0f)
        hitTime.Fail("must be <= 1");
    shared.skins = settings["skins"].AtLeast(1);
    // Speed and capacity have no default: without them a villager could neither walk nor carry.
    for (const char* required : {"speedUpgrade", "capacityUpgrade"})
        settings[required];  // refuses a missing one
    ReadUpgradeTracks(settings, upgrades, shared);
    shared.resourceLayer = engine::LayerBit(kHarvestableLayer);
    // Built only now because it is made from the stroke length and hit time just checked. The
    // kinds copy the resulting controller setting along with the rest.
    shared.animator = game::BuildVillagerAnimatorController(shared.strokeLength, shared.hitTime);

    const JsonField kinds = root["kinds"];
    if (kinds.size() == 0)
        kinds.Fail("must list at least one villager");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const JsonField entry = kinds[i];
        const JsonField idField = entry["id"];
        const std::string id = idField.As<std::string>();
        if (id.empty())
            idField.Fail("must not be empty");
        // Must come before the new kind is added, which would otherwise find itself.
        if (villagers.Kind(id))
            idField.Fail("'" + id + "' is used twice");
        VillagerKindContent& kind = villagers.kinds.emplace_back();
        kind.id = id;
        kind.data = game::VillagerDataSO::FromJson(entry);
        kind.skin = entry.Or("skin", 0);
        // The default is 0, so only a value that is present can be negative and the field named in
        // the error exists.
        if (kind.skin < 0)
            entry["skin"].Fail("must be >= 0");
        // The id makes the names distinct: a kind "ann" gets "_VILLAGER_ann_WOOD" and
        // "_VILLAGER_ann_STONE". Changing an id changes these names too.
        kind.inventories = {game::ResourceDataInventorySO(resources[0], "_VILLAGER_" + id + "_WOOD"),
                            game::ResourceDataInventorySO(resources[1], "_VILLAGER_" + id + "_STONE")};
        // Copy first, then override: if the shared settings name track A for speed and B for
        // capacity, and the kind gives only a capacity track C, it ends up with A and C.
        kind.settings = shared;
        if (const auto own = entry.Find("upgrades"))
            ReadUpgradeTracks(*own, upgrades, kind.settings);
        // Comes last because the template takes its own copy of the settings; later changes to
        // kind.settings would not reach it.
        kind.data.VillagerTemplate = VillagerTemplate(kind.settings, kind);
    }
}

WorldVillagersContent LoadWorldVillagers(const JsonField& json, const VillagersContent& villagers,
                                         const WorldBuildingsContent& buildings) {
    WorldVillagersContent world;
    // Returns a pointer to the data inside the kind, not a copy, which lets KindOf lead back from
    // it to the kind.
    const auto findKind = [&villagers](const JsonField& field) {
        const std::string id = field.As<std::string>();
        const VillagerKindContent* kind = villagers.Kind(id);
        if (!kind)
            field.Fail("no villager kind '" + id + "'");
        return &kind->data;
    };
    const JsonField kinds = json["kinds"];
    for (std::size_t i = 0; i < kinds.size(); ++i)
        world.kinds.push_back(findKind(kinds[i]));
    const JsonField houses = json["houses"];
    for (std::size_t i = 0; i < houses.size(); ++i) {
        const JsonField siteField = houses[i]["site"];
        const std::string site = siteField.As<std::string>();
        std::size_t index = 0;
        // Stops at the first site with this id, or at sites.size() when there is none, which the
        // next test catches. The index is what gets stored.
        while (index < buildings.sites.size() && buildings.sites[index].id != site)
            ++index;
        if (index == buildings.sites.size())
            siteField.Fail("no building site '" + site + "'");
        // Only a site of type House can be given a villager.
        if (buildings.sites[index].type() != game::BuildingElementTypeEnum::House)
            siteField.Fail("'" + site + "' is no house");
        // A site may have one entry only, since each entry adds a House component to its building
        // later on.
        for (const WorldVillagersContent::HouseContent& house : world.houses) {
            if (house.site == index)
                siteField.Fail("'" + site + "' is given twice");
        }
        world.houses.push_back({index, findKind(houses[i]["villager"])});
    }
    return world;
}

// Creates no villager yet: the function given to the template does its work on the root it is
// handed. The kind is captured by reference, so it has to live as long as the template.
engine::Template VillagerTemplate(const VillagerSettings& settings, VillagerKindContent& kind) {
    // The settings are copied: the content that holds them may move, its kinds never do.
    return engine::Template("Villager_" + kind.id, [settings, &kind](engine::GameObject& root) {
        // Villagers are the walkers that take the pick-ups they walk over.
        root.SetTag(game::PickUp::kWalkerTag);
        auto& villager = root.AddComponent<game::Villager>();
        villager.speedUpgradeData = settings.speedUpgrade;
        villager.myInventoryUpgradeData = settings.capacityUpgrade;
        // The villager gets pointers to the kind's own inventories, so villagers of one kind share
        // them.
        for (game::ResourceDataInventorySO& inventory : kind.inventories)
            villager.myResourcesDataInventorySos.push_back(&inventory);
        root.AddComponent<game::VillagerMovement>();
        auto& harvesting = root.AddComponent<game::VillagerHarvestingSystem>();
        harvesting.harvestingAnimClipLength = settings.strokeLength;
        harvesting.resourceLayer = settings.resourceLayer;
        harvesting.resourceSnapDistance = settings.resourceSnapDistance;
        // The multipliers are the values the tracks publish, shared through the scene's bank.
        if (settings.woodHarvestUpgrade)
            harvesting.woodHarvestingDataMultiplicator =
                &root.scene().observables().Float(settings.woodHarvestUpgrade->floatScriptableDataName);
        if (settings.stoneHarvestUpgrade)
            harvesting.stoneHarvestingDataMultiplicator =
                &root.scene().observables().Float(settings.stoneHarvestUpgrade->floatScriptableDataName);
        // Needed before the next two steps: AddSkins and AddTools both register their objects with
        // it.
        auto& visuals = root.AddComponent<game::VillagerVisualSystem>();
        visuals.temporaryIndex = kind.skin;
        AddSkins(root, settings, visuals);
        harvesting.myVillagerVisualToolManager =
            engine::Handle<game::VillagerVisualToolManager>(AddTools(root, visuals));
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.radius = kBodyRadius;
        agent.height = kBodyHeight;
        agent.stoppingDistance = kStoppingDistance;
        agent.SetEnabled(false);  // Setup turns it on
        // The capsule is centred at 1.6 / 2 = 0.8, so it stands on the root's origin instead of
        // sinking halfway into the ground.
        root.AddComponent<engine::CapsuleCollider>(kBodyRadius, kBodyHeight,
                                                   engine::CapsuleCollider::Axis::kY,
                                                   engine::Vec3(0.0f, kBodyHeight / 2.0f, 0.0f));
        villager._inventoryCanvas = engine::Handle<game::VillagerInventoryCanvas>(AddCanvas(root));
    });
}

// Works with whatever the world has. Without a map, or with one that has no areas, no walkable
// ground is made; without a building manager no houses are set up. The villagers manager is
// created and registered in every case.
void BuildWorldVillagers(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                         const WorldVillagersContent& villagers, game::MapManager* map) {
    if (map && !map->mapAreas.empty()) {
        auto& ground = Child(root, "WalkableGround").AddComponent<engine::NavSurface>();
        // A single disc round the origin with the radius of the last area, so the list of areas
        // should end with the widest one.
        ground.groundDiscs.push_back({engine::Vec3(0.0f), map->mapAreas.back().activeRadius});
        // The settings and the disc have to be in place before Rebuild, which makes the first
        // walkable ground.
        ground.settings.agentRadius = kBodyRadius;  // bodies just clear of trunks and walls
        // The crowd walks every one of its places each frame, taken or not: a world holds at most
        // one villager a kind.
        ground.settings.maxAgents = static_cast<int>(villagers.kinds.size()) + kSpareAgents;
        ground.Rebuild();
        // The link goes on the fireplace's own object, as that is where the request arrives; a
        // world without a fireplace needs none.
        if (game::FireplaceController* fire = registry.fireplaceController())
            fire->gameObject().AddComponent<WalkableGroundLink>(ground);
    }
    engine::GameObject& holder = Child(root, "Villagers");
    auto& manager = holder.AddComponent<game::VillagersManager>();
    // The manager is given the world's kinds before it is handed to the registry, the map and the
    // building ports.
    manager._villagerDataSos = villagers.kinds;
    registry.SetVillagersManager(manager);
    if (map)
        map->villagers = &manager;
    game::BuildingManager* buildings = registry.buildingManager();
    if (!buildings)
        return;
    buildings->ports.villagers = &manager;
    for (const WorldVillagersContent::HouseContent& content : villagers.houses) {
        // The site index from loading is used directly, so buildingElements must keep the order of
        // the world's building sites. A place with no element is skipped.
        game::BuildingElement* element = buildings->buildingElements.at(content.site).get();
        if (!element)
            continue;
        auto& house = element->gameObject().AddComponent<game::House>();
        house.myVillagerData = content.villager;
        engine::GameObject& spawnpoint = Child(element->gameObject(), "Spawnpoint");
        // The offset is local to the building, so the point 2.5 in front turns with it.
        spawnpoint.transform().SetLocalPosition(kSpawnOffset);
        house.spawnpointTransform = engine::Handle<engine::GameObject>(spawnpoint);
    }
}

}  // namespace content
