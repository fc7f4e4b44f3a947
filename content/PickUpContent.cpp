/*
 * Reads a world's pick-ups from JSON into plain records, then turns such records into scene
 * objects. Loading goes entry by entry: the shared placement part is read and checked first, then
 * the fields that belong to a tool or a reward. A bad entry ends the load at once, because the
 * readers count on Fail not returning. Building makes no checks of its own and relies on the
 * ranges and keys that loading has settled. Tools and rewards become objects straight away, while
 * bag drops become templates handed to one manager.
 */
#include "content/PickUpContent.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "content/FlowSceneBuilder.h"
#include "content/ObjectBuilders.h"
#include "engine/json/JsonField.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/map/DroppingCollectibleManager.h"
#include "game/map/MapDefinition.h"
#include "game/map/ToolCollectible.h"
#include "game/onboarding/OnboardingManager.h"

namespace content {
namespace {

using engine::JsonField;
using InteractionType = game::PickUp::InteractionType;
using CollectibleType = game::Collectible::CollectibleType;

// Every world's bag thrower is constructed with this same value.
constexpr std::uint32_t kBagSeed = 0xBA65u;

// Stream formatting keeps error messages short: 12.0f gives "12" and 12.5f gives "12.5", where
// std::to_string would pad with zeros.
std::string Metres(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

engine::Vec3 ReadPlace(const JsonField& field) {
    // The size is settled before indexing, so a short or long array is reported as a whole and no
    // surplus number is silently dropped.
    if (field.size() != 3)
        field.Fail("expected [x, y, z]");
    return {field[0].As<float>(), field[1].As<float>(), field[2].As<float>()};
}

InteractionType ReadInteraction(const JsonField& entry) {
    const auto field = entry.Find("interactionType");
    // Only a missing field falls back to CLICK; a misspelt or lower-case name is an error.
    if (!field)
        return InteractionType::CLICK;
    const std::string name = field->As<std::string>();
    if (name == "CLICK")
        return InteractionType::CLICK;
    if (name == "WALKIN")
        return InteractionType::WALKIN;
    field->Fail("no interaction '" + name + "' (CLICK or WALKIN)");
}

game::ResourceTypeEnum ReadResource(const JsonField& field) {
    const std::string name = field.As<std::string>();
    const std::optional<game::ResourceTypeEnum> type = game::ParseResourceType(name);
    // The dereference below is valid only because Fail throws on an empty result.
    if (!type)
        field.Fail("no resource '" + name + "' (Wood or Stone)");
    return *type;
}

// Keys must be unique within a world: two pick-ups under one key would be taken together.
PickUpPlacement ReadPlacement(const JsonField& entry, const game::MapDefinition* map,
                              std::set<std::string>& keys) {
    PickUpPlacement placement;
    placement.activeSave = entry.Or("activeSave", true);
    const auto key = entry.Find("collectiblePlayerPref");
    placement.collectiblePlayerPref = key ? key->As<std::string>() : std::string();
    // An empty key is accepted only together with activeSave false.
    if (placement.activeSave && placement.collectiblePlayerPref.empty())
        entry.Fail("a remembered pick-up needs a collectiblePlayerPref");
    // Empty keys skip the set, so several unremembered pick-ups may go without one. A key that is
    // given counts even when activeSave is false. Dereferencing key in the failure branch is
    // sound, since a non-empty string can only have come from a field that was found.
    if (!placement.collectiblePlayerPref.empty() && !keys.insert(placement.collectiblePlayerPref).second)
        key->Fail("'" + placement.collectiblePlayerPref + "' is used twice");
    placement.interactionType = ReadInteraction(entry);
    const JsonField position = entry["position"];
    placement.position = ReadPlace(position);
    // Taking the last area as the outer ring requires mapAreas to run from the inside out. With no
    // map or no areas the limit is 0, and only a pick-up exactly at the origin passes.
    const float outer = map && !map->mapAreas.empty() ? map->mapAreas.back().activeRadius : 0.0f;
    // The distance is measured from the origin in all three axes, so height counts too. For a
    // radius of 5, [3, 0, 4] has length 5 and passes, while [3, 1, 4] is about 5.1 and fails.
    if (glm::length(placement.position) > outer)
        position.Fail("lies outside every ring (the outer ring reaches " + Metres(outer) + ")");
    return placement;
}

ToolPickUpContent ReadTool(const JsonField& entry, const game::MapDefinition* map,
                           std::set<std::string>& keys) {
    ToolPickUpContent tool;
    tool.placement = ReadPlacement(entry, map, keys);
    const JsonField type = entry["toolType"];
    const std::string name = type.As<std::string>();
    if (name == "Axe")
        tool.toolType = game::ToolType::Axe;
    else if (name == "Pickaxe")
        tool.toolType = game::ToolType::Pickaxe;
    else
        type.Fail("no tool '" + name + "' (Axe or Pickaxe)");
    return tool;
}

RewardPickUpContent ReadReward(const JsonField& entry, const game::MapDefinition* map,
                               std::set<std::string>& keys) {
    RewardPickUpContent reward;
    reward.placement = ReadPlacement(entry, map, keys);
    const JsonField type = entry["collectibleType"];
    const std::string name = type.As<std::string>();
    // Only the fields of the chosen kind are read. A moneyReward written in a Resource entry is
    // ignored, and the other kind's members keep their defaults.
    if (name == "Money") {
        reward.collectibleType = CollectibleType::Money;
        reward.moneyReward = entry["moneyReward"].AtLeast(0);
    } else if (name == "Resource") {
        reward.collectibleType = CollectibleType::Resource;
        reward.resourceTypeReward = ReadResource(entry["resourceTypeReward"]);
        reward.resourceAmount = entry["resourceAmount"].AtLeast(0);
    } else {
        type.Fail("no reward '" + name + "' (Money or Resource)");
    }
    return reward;
}

BagDropContent ReadBagDrop(const JsonField& entry) {
    BagDropContent drop;
    drop.resourceType = ReadResource(entry["resourceType"]);
    const JsonField rate = entry["harvestingGoldLuckyRate"];
    drop.harvestingGoldLuckyRate = rate.AtLeast(0.0f);
    // AtLeast covers the lower bound and this the upper, so both 0 and 1 are accepted.
    if (drop.harvestingGoldLuckyRate > 1.0f)
        rate.Fail("must be <= 1");
    return drop;
}

engine::GameObject& PickUpObject(engine::GameObject& parent, const std::string& name,
                                 const PickUpPlacement& placement) {
    engine::GameObject& object = Child(parent, name);
    object.transform().SetPosition(placement.position);
    object.SetLayer(kCollectibleLayer);
    // The centre is raised by the radius so that the sphere rests on the placed point: with 0.9 it
    // spans heights 0 to 1.8 above it.
    auto& collider =
        object.AddComponent<engine::SphereCollider>(kPickUpRadius, engine::Vec3(0.0f, kPickUpRadius, 0.0f));
    collider.SetTrigger(true);
    return object;
}

// Works on the common base, so tools and rewards share it. The position is absent here because
// PickUpObject has already applied it.
void Place(game::PickUp& pickUp, const PickUpPlacement& placement) {
    pickUp.collectiblePlayerPref = placement.collectiblePlayerPref;
    pickUp.interactionType = placement.interactionType;
    pickUp.activeSave = placement.activeSave;
}

// A bag thrown out of a harvest: taken by a tap, never remembered (it is made anew each time).
engine::Template BagTemplate() {
    return engine::Template("BagOfGold", [](engine::GameObject& root) {
        root.SetLayer(kCollectibleLayer);
        root.AddComponent<engine::SphereCollider>(kPickUpRadius, engine::Vec3(0.0f, kPickUpRadius, 0.0f))
            .SetTrigger(true);
        auto& bag = root.AddComponent<game::Collectible>();
        // The bag is given no key, so it has to stay out of the remembered ones, the same rule
        // ReadPlacement applies to file entries.
        bag.activeSave = false;
        bag.collectibleType = CollectibleType::Money;
    });
}

}  // namespace

WorldPickUpsContent LoadWorldPickUps(const JsonField& json, const game::MapDefinition* map) {
    WorldPickUpsContent pickUps;
    // One set serves tools and rewards together, so a tool and a reward cannot share a key either.
    // It lives for a single call and therefore compares keys within one world only.
    std::set<std::string> keys;
    if (const auto tools = json.Find("tools")) {
        for (std::size_t i = 0; i < tools->size(); ++i)
            pickUps.tools.push_back(ReadTool((*tools)[i], map, keys));
    }
    if (const auto rewards = json.Find("rewards")) {
        for (std::size_t i = 0; i < rewards->size(); ++i)
            pickUps.rewards.push_back(ReadReward((*rewards)[i], map, keys));
    }
    if (const auto drops = json.Find("bagDrops")) {
        for (std::size_t i = 0; i < drops->size(); ++i)
            pickUps.bagDrops.push_back(ReadBagDrop((*drops)[i]));
    }
    return pickUps;
}

void BuildWorldPickUps(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                       const WorldPickUpsContent& pickUps) {
    engine::GameObject& holder = Child(root, "PickUps");
    // The tools manager is registered before the first ToolCollectible is created.
    registry.SetToolsManager(holder.AddComponent<game::ToolsManager>());

    for (const ToolPickUpContent& content : pickUps.tools) {
        const bool axe = content.toolType == game::ToolType::Axe;
        engine::GameObject& object =
            PickUpObject(holder, axe ? "AxePickUp" : "PickaxePickUp", content.placement);
        auto& tool = object.AddComponent<game::ToolCollectible>();
        // The fields are filled after AddComponent returns, so the component's constructor sees
        // only its defaults.
        Place(tool, content.placement);
        tool.toolType = content.toolType;
    }
    for (const RewardPickUpContent& content : pickUps.rewards) {
        const bool money = content.collectibleType == CollectibleType::Money;
        engine::GameObject& object =
            PickUpObject(holder, money ? "CoinsPickUp" : "ResourcePickUp", content.placement);
        auto& reward = object.AddComponent<game::Collectible>();
        Place(reward, content.placement);
        reward.collectibleType = content.collectibleType;
        // Copied whatever the kind; the members that do not apply carry the defaults left by
        // ReadReward.
        reward.moneyReward = content.moneyReward;
        reward.resourceTypeReward = content.resourceTypeReward;
        reward.resourceAmount = content.resourceAmount;
    }

    // The whole table is gathered first because the manager takes it in its constructor. Each drop
    // gets a template of its own, and a world without drops still gets a manager, with an empty
    // table.
    std::vector<game::DroppingCollectibleManager::dropDatas> drops;
    for (const BagDropContent& drop : pickUps.bagDrops)
        drops.push_back({drop.resourceType, drop.harvestingGoldLuckyRate, BagTemplate()});
    auto& bags =
        Child(holder, "BagDrops").AddComponent<game::DroppingCollectibleManager>(std::move(drops), kBagSeed);
    // Instance is read once, at build time, so an OnboardingManager that appears later does not
    // reach this field from here.
    bags.tutorial = game::OnboardingManager::Instance;
}

}  // namespace content
