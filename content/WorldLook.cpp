/*
 * Gives game objects their meshes, particles and glow, mostly by hanging child objects under them.
 * LateTick starts a pass when the scene's object count has changed; Dress then follows the world's
 * palette and goes through harvestables, buildings, villagers and pick-ups. A pass meets objects
 * dressed earlier, so the steps look for a mark left behind, such as a child named "Look" or a
 * filled harvestParticle, and skip what has it. Meshes holds what stays the same between worlds
 * and PaletteMeshes what changes with the palette; both are built once and shared by pointer.
 */
#include "content/WorldLook.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "content/ForestLook.h"
#include "content/LookEffects.h"
#include "content/LowPolyModels.h"
#include "content/PickUpLook.h"
#include "content/VillagerLook.h"
#include "content/WorldPalette.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/World.h"
#include "game/map/HarvestableObject.h"
#include "game/map/PickUp.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerCharacterSkin.h"
#include "game/villagers/VillagerVisualSystem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vec3;
using MeshPtr = std::shared_ptr<const Mesh>;

// PaletteMeshes reads palette.leaves at each index below this count, so raising it needs as many
// entries there.
constexpr std::size_t kTreeKinds = 4;
constexpr std::size_t kStoneKinds = 3;
// Name of the child that carries a mesh. Wear takes its presence as the sign that a part is
// dressed, so other children of a dressed part must not use it.
constexpr std::string_view kLookName = "Look";

MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// Searches direct children and returns the first match. A "Look" deeper in the hierarchy, on a
// nested part, therefore does not make its ancestors count as dressed.
GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    for (const engine::Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name)
            return &child->gameObject();
    }
    return nullptr;
}

// Snow on a full-grown tree: its top under a white cone, a drift round its foot.
Mesh TreeSnow() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{0.95f, 0.97f, 1.0f});
    builder.Frustum(Vec3(0.0f, 2.45f, 0.0f), 0.72f, 0.0f, 1.05f, 7, 0.0f);
    builder.Frustum(Vec3(0.0f, 1.55f, 0.0f), 1.02f, 0.5f, 0.3f, 7, 0.0f);
    builder.Disc(Vec3(0.0f, 0.03f, 0.0f), 1.5f, 10, engine::Color{0.95f, 0.97f, 1.0f},
                 engine::Color{0.88f, 0.92f, 0.98f});
    return builder.Build();
}

Mesh StoneSnow() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{0.95f, 0.97f, 1.0f});
    builder.Ball(Vec3(0.0f, 0.95f, 0.0f), Vec3(0.62f, 0.2f, 0.55f), 2, 7);
    builder.Disc(Vec3(0.0f, 0.03f, 0.0f), 1.3f, 10, engine::Color{0.95f, 0.97f, 1.0f},
                 engine::Color{0.88f, 0.92f, 0.98f});
    return builder.Build();
}

// Wood and stone chips fly alike and differ in their two colours.
engine::ParticleSettings Chips(const engine::Color& a, const engine::Color& b) {
    return {.burstCount = 7,
            .lifetime = 0.7f,
            .speed = 5.0f,
            .spread = 0.8f,
            .gravity = 16.0f,
            .size = 0.22f,
            .endSize = 0.6f,
            .spinDegrees = 720.0f,
            .spawnBox = Vec3(0.3f),
            .colors = {a, b}};
}

}  // namespace

// What changes from one world to the next: the ground, the trees and the stones in its colours.
struct WorldLook::PaletteMeshes {
    // Building this makes a ground disc, four trees and three stones, so it is done on a change of
    // world and not on each pass.
    explicit PaletteMeshes(const WorldPalette& palette) : snowOutside(palette.snowOutside) {
        ground = Share(models::GroundDisc(kGroundRadius, palette.ground));
        for (std::uint32_t i = 0; i < kTreeKinds; ++i) {
            // A kind without a leaf colour in the palette keeps the tree model's own. The model
            // number is i + 1, so index 0 is tree 1.
            const std::optional<engine::Color>& leaves = palette.leaves[i];
            trees.push_back(Share(leaves ? models::Tree(i + 1, *leaves) : models::Tree(i + 1)));
        }
        for (std::uint32_t i = 0; i < kStoneKinds; ++i)
            stones.push_back(Share(models::Stone(i + 1, palette.rock)));
    }

    MeshPtr ground;
    std::vector<MeshPtr> trees;
    std::vector<MeshPtr> stones;
    bool snowOutside;
};

// The members with initialisers are built first; the constructor body then fills the vectors that
// go by level. Building hands out references into this object, so they hold as long as it lives.
struct WorldLook::Meshes {
    MeshPtr stump = Share(models::Stump());
    std::vector<MeshPtr> houses = {Share(models::House({0.78f, 0.36f, 0.26f})),
                                   Share(models::House({0.33f, 0.5f, 0.72f})),
                                   Share(models::House({0.4f, 0.62f, 0.34f}))};
    std::vector<MeshPtr> woodStores, stoneStores, workshops, fences;
    MeshPtr axeStand = Share(models::ToolStand(false));
    MeshPtr pickaxeStand = Share(models::ToolStand(true));
    MeshPtr flowers = Share(models::FlowerBed());
    MeshPtr monument = Share(models::Monument());
    MeshPtr site = Share(models::ConstructionSite());
    MeshPtr workProps = Share(models::WorkProps());
    MeshPtr firePit = Share(models::FirePit());
    MeshPtr fire = Share(models::Fire());
    MeshPtr marker = Share(models::Marker());
    MeshPtr litDisc = Share(models::LitDisc());
    MeshPtr treeSnow = Share(TreeSnow());
    MeshPtr stoneSnow = Share(StoneSnow());
    std::vector<MeshPtr> tufts = {Share(models::GrassTuft(1)), Share(models::GrassTuft(2))};
    MeshPtr chip = Share(models::Chip());
    MeshPtr flake = Share(models::Flake());
    MeshPtr coin = Share(models::Coin());
    std::vector<MeshPtr> villagers = {Share(models::Villager({0.85f, 0.3f, 0.25f}))};
    VillagerMeshes bodies;
    PickUpMeshes pickUps = PickUpMeshes::Make();

    Meshes() {
        // The number of levels made here is what Building clamps to: four storehouses of each
        // material, two workshops and two fences. A further level needs nothing but a higher bound
        // here.
        for (int level = 1; level <= 4; ++level) {
            woodStores.push_back(Share(models::Storehouse({0.6f, 0.4f, 0.22f}, level)));
            stoneStores.push_back(Share(models::Storehouse({0.58f, 0.62f, 0.7f}, level)));
        }
        for (int level = 1; level <= 2; ++level) {
            workshops.push_back(Share(models::Workshop(level)));
            fences.push_back(Share(models::Fence(level)));
        }
    }

    // The built look of a kind at a level [level >= 1]; past the last drawn level, the last.
    const MeshPtr& Building(game::BuildingElementTypeEnum kind, int level, int id) const {
        // Levels count from 1 and vectors from 0. With two workshops, level 5 clamps to 2 and
        // gives index 1, while level 0 clamps to 1 and gives index 0. The vector must not be
        // empty.
        const auto pick = [level](const std::vector<MeshPtr>& levels) -> const MeshPtr& {
            return levels[static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(levels.size())) -
                                                   1)];
        };
        using Kind = game::BuildingElementTypeEnum;
        switch (kind) {
            case Kind::WoodReserve:
                return pick(woodStores);
            case Kind::StoneReserve:
                return pick(stoneStores);
            case Kind::Axe:
                return axeStand;
            case Kind::Pickaxe:
                return pickaxeStand;
            case Kind::Workbench:
                return pick(workshops);
            case Kind::Fireplace:
                return firePit;
            case Kind::Fence:
                return pick(fences);
            case Kind::Flowers:
                return flowers;
            case Kind::ToothBones:
                return monument;
            // Houses leave the switch for the return below it, as would a kind with no case of its
            // own.
            case Kind::House:
                break;
        }
        // The building's id picks the colour, so a house keeps it from pass to pass: with three
        // houses, ids 1, 4 and -4 give index 1. The sign is dropped first because a negative
        // number cast to size_t would become a huge one.
        return houses[static_cast<std::size_t>(id < 0 ? -id : id) % houses.size()];
    }
};

namespace {

// The result goes to the mesh renderer as its shadow radius; 0 is also what Wear's callers pass
// for parts such as markers and building sites.
float ShadowOf(game::BuildingElementTypeEnum kind) {
    using Kind = game::BuildingElementTypeEnum;
    switch (kind) {
        case Kind::Fence:
        case Kind::Flowers:
        case Kind::Fireplace:
            return 0.0f;
        case Kind::Axe:
        case Kind::Pickaxe:
            return 1.5f;
        default:
            return 2.3f;
    }
}

}  // namespace

// The default palette fills palette_ before a world is known, so Dress can use it for the ground
// and the forest without a null check.
void WorldLook::OnCreate() {
    meshes_ = std::make_shared<const Meshes>();
    palette_ = std::make_shared<const PaletteMeshes>(WorldPalette{});
}

void WorldLook::FollowWorldPalette() {
    const game::World* world = game::World::Current;
    // Between worlds the last palette stays in use. Within one world the index is unchanged, which
    // spares rebuilding the meshes on each pass.
    if (!world || world->Index() == paletteWorld_)
        return;
    paletteWorld_ = world->Index();
    // A world without a palette holder gets the default palette, not the one of the world before
    // it.
    const auto* holder = world->GetComponent<WorldPaletteHolder>();
    palette_ = std::make_shared<const PaletteMeshes>(holder ? holder->palette : WorldPalette{});
    // The ground lies under the look itself and outlives worlds: it changes colour with them.
    if (GameObject* ground = ChildNamed(gameObject(), "Ground"))
        scene().Destroy(*ground);
    // The new disc is made here at once, so the check at the end of Dress finds a Ground and adds
    // no second one.
    GameObject& ground = scene().CreateGameObject("Ground", &transform());
    ground.AddComponent<engine::MeshRenderer>(palette_->ground, engine::Color{});
}

// The object count is a cheap test for something new to dress; with an unchanged count the frame
// costs one comparison.
void WorldLook::LateTick() {
    if (scene().objectCount() == dressedObjects_)
        return;
    Dress();
    // Counted again after dressing, because dressing creates objects itself. If a pass starts at
    // 500 objects and adds 40, storing 500 would start another pass on the next frame, while 540
    // lets it rest.
    dressedObjects_ = scene().objectCount();
}

// Returns the new look, or null when the part already has one. Callers use that null to add
// flicker, embers or emission just once.
GameObject* WorldLook::Wear(GameObject& part, const MeshPtr& mesh, float scale, float shadowRadius,
                            float turnDegrees) {
    if (ChildNamed(part, kLookName))
        return nullptr;
    GameObject& look = scene().CreateGameObject(std::string(kLookName), &part.transform());
    // Scale and turn go on the child, so the part's own transform stays as the game set it.
    look.transform().SetLocalScale(Vec3(scale));
    look.transform().SetLocalEulerAngles(Vec3(0.0f, turnDegrees, 0.0f));
    look.AddComponent<engine::MeshRenderer>(mesh, engine::Color{}, shadowRadius);
    return &look;
}

// Wear puts the renderer on a child of the part, so the emission is set on the direct children and
// not on the part itself.
void WorldLook::Glow(engine::GameObject& part) {
    for (const engine::Transform* child : part.transform().children()) {
        if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>())
            renderer->emission = 1.0f;
    }
}

// The name is the key: the first call creates the emitter under this object, and later calls
// return it and ignore their mesh and settings. One emitter thus serves all trees and another all
// stones.
engine::ParticleEmitter& WorldLook::SharedEmitter(const char* name, const MeshPtr& mesh,
                                                  const engine::ParticleSettings& settings) {
    if (GameObject* existing = ChildNamed(gameObject(), name))
        return *existing->GetComponent<engine::ParticleEmitter>();
    GameObject& holder = scene().CreateGameObject(name, &transform());
    return holder.AddComponent<engine::ParticleEmitter>(mesh, settings,
                                                        static_cast<std::uint32_t>(std::strlen(name)));
}

// The palette comes first because the forest and the ground below are made from palette_. The
// order also puts harvestables, and with them the Forest object, ahead of the buildings.
void WorldLook::Dress() {
    FollowWorldPalette();
    DressHarvestables();
    DressBuildings();
    DressVillagers();
    for (game::PickUp* pickUp : scene().FindAll<game::PickUp>(true))
        DressPickUp(*pickUp, meshes_->pickUps);
    // Covers the passes in which FollowWorldPalette returned early and no ground has been made
    // yet, for instance before there is a world.
    if (!ChildNamed(gameObject(), "Ground")) {
        GameObject& ground = scene().CreateGameObject("Ground", &transform());
        ground.AddComponent<engine::MeshRenderer>(palette_->ground, engine::Color{});
    }
}

void WorldLook::DressHarvestables() {
    engine::ParticleEmitter& woodChips =
        SharedEmitter("WoodChips", meshes_->chip, Chips({0.86f, 0.68f, 0.44f}, {0.55f, 0.36f, 0.2f}));
    engine::ParticleEmitter& stoneChips =
        SharedEmitter("StoneChips", meshes_->chip, Chips({0.7f, 0.74f, 0.8f}, {0.48f, 0.52f, 0.6f}));
    ParticlePlayer& woodHits = SharedPlayer("WoodChipsPlayer", woodChips, 1.4f);
    ParticlePlayer& stoneHits = SharedPlayer("StoneChipsPlayer", stoneChips, 0.8f);
    ForestLook& forest = Forest();
    forest.Forget();
    for (game::HarvestableObject* harvestable : scene().FindAll<game::HarvestableObject>(true)) {
        // A set harvestParticle is the mark of a dressed harvestable. One that arrives with its
        // own particle is therefore left entirely alone, look included.
        if (harvestable->harvestParticle)
            continue;
        forest.Dress(*harvestable);
        const bool tree = harvestable->harvestableObjectType == game::HarvestableObjectTypeEnum::Tree;
        // Set after dressing, and shared: harvestables of one type point to the same player, so
        // nothing here belongs to a single tree or stone.
        harvestable->harvestParticle = tree ? &woodHits : &stoneHits;
    }
}

ForestLook& WorldLook::Forest() {
    GameObject* holder = ChildNamed(gameObject(), "Forest");
    ForestLook* forest = holder ? holder->GetComponent<ForestLook>() : nullptr;
    if (!forest)
        forest = &scene().CreateGameObject("Forest", &transform()).AddComponent<ForestLook>();
    // Comparing pointers is enough, since FollowWorldPalette makes a new object for each change.
    // Keeping the pointer also keeps the old palette alive, so a new one cannot turn up at the
    // same address and pass for it.
    if (forestPalette_ != palette_) {
        forestPalette_ = palette_;
        forest->UseMeshes({.stump = meshes_->stump,
                           .trees = palette_->trees,
                           .stones = palette_->stones,
                           .treeSnow = meshes_->treeSnow,
                           .stoneSnow = meshes_->stoneSnow,
                           .tufts = meshes_->tufts,
                           .snowOutside = palette_->snowOutside});
    }
    return *forest;
}

// Found again by name like the emitters, so lift and emitter count on the first call only. The
// wood player is lifted 1.4 and the stone player 0.8.
ParticlePlayer& WorldLook::SharedPlayer(const char* name, engine::ParticleEmitter& emitter, float lift) {
    if (GameObject* existing = ChildNamed(gameObject(), name))
        return *existing->GetComponent<ParticlePlayer>();
    auto& player = scene().CreateGameObject(name, &transform()).AddComponent<ParticlePlayer>();
    player.emitter = engine::Handle<engine::ParticleEmitter>(emitter);
    player.lift = Vec3(0.0f, lift, 0.0f);
    return player;
}

void WorldLook::DressBuildings() {
    for (game::BuildingElement* building : scene().FindAll<game::BuildingElement>(true)) {
        GameObject& site = building->gameObject();
        const game::BuildingElementTypeEnum kind = building->BuildingElementType();
        const bool fireplace = kind == game::BuildingElementTypeEnum::Fireplace;
        // An unbuilt fireplace shows its pit and not the general construction site.
        if (GameObject* unbuilt = building->unconstructedGameobject.get())
            Wear(*unbuilt, fireplace ? meshes_->firePit : meshes_->site, 1.0f, 0.0f);
        if (GameObject* props = building->WorkObjectsVisual.get())
            Wear(*props, meshes_->workProps, 1.0f, 0.0f);
        const auto& levels = building->constructedLevelGameobjects;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (GameObject* level = levels[i].get()) {
                const int shown = static_cast<int>(i) + 1;
                // Index 0 is level 1. A fireplace also grows by 6% a level, so its third level is
                // drawn at 1 + 0.06 * 3 = 1.18; other kinds keep scale 1.
                Wear(*level, meshes_->Building(kind, shown, building->buildingID),
                     fireplace ? 1.0f + 0.06f * static_cast<float>(shown) : 1.0f, ShadowOf(kind));
            }
        }
        GameObject* built = building->constructedGameobject.get();
        // The single built object is dressed only for a building without level objects; otherwise
        // the levels carry the looks and a second mesh would stand among them.
        if (built && levels.empty())
            Wear(*built, meshes_->Building(kind, 1, building->buildingID), 1.0f, ShadowOf(kind));
        DressMarker(*building);
        DressConfetti(*building);
        if (auto* fire = site.GetComponent<game::FireplaceController>())
            DressFire(*fire);
    }
}

void WorldLook::DressMarker(game::BuildingElement& building) {
    GameObject* marker = building.targetLocationObject.get();
    if (!marker || ChildNamed(*marker, "Bob"))
        return;
    // The extra object carries MarkerBob, which leaves the marker's own transform to the game. Its
    // name is also the mark checked above.
    GameObject& bob = scene().CreateGameObject("Bob", &marker->transform());
    bob.AddComponent<MarkerBob>();
    if (GameObject* look = Wear(bob, meshes_->marker, 1.0f, 0.0f)) {
        if (auto* renderer = look->GetComponent<engine::MeshRenderer>())
            renderer->emission = 0.55f;
    }
}

void WorldLook::DressConfetti(game::BuildingElement& building) {
    GameObject* confetti = building.unlockConfettiParticleSystem.get();
    // The emitter sits on the confetti object itself, so here the component is the mark and not a
    // child.
    if (!confetti || confetti->GetComponent<engine::ParticleEmitter>())
        return;
    confetti->transform().SetLocalPosition(Vec3(0.0f, 2.5f, 0.0f));
    const engine::ParticleSettings flakes{.burstCount = 60,
                                          .lifetime = 2.2f,
                                          .lifetimeJitter = 0.3f,
                                          .speed = 9.0f,
                                          .speedJitter = 0.5f,
                                          .spread = 0.55f,
                                          .gravity = 7.0f,
                                          .drag = 1.4f,
                                          .size = 0.3f,
                                          .endSize = 0.7f,
                                          .spinDegrees = 540.0f,
                                          .colors = {{0.98f, 0.35f, 0.4f},
                                                     {1.0f, 0.82f, 0.25f},
                                                     {0.35f, 0.75f, 0.98f},
                                                     {0.5f, 0.88f, 0.4f},
                                                     {0.85f, 0.5f, 0.95f}},
                                          .emission = 0.35f};
    // Switched on at the end of a construction: the burst answers that, not the world's start.
    auto& burst =
        confetti->AddComponent<engine::ParticleEmitter>(meshes_->flake, flakes, building.buildingID + 7u);
    burst.playOnEnable = true;
    // Coins need an object of their own, as the flakes' emitter already occupies the confetti
    // object. Hanging under it, they burst from the same raised point.
    GameObject& coins = scene().CreateGameObject("Coins", &confetti->transform());
    const engine::ParticleSettings thrown{.burstCount = 10,
                                          .lifetime = 1.1f,
                                          .lifetimeJitter = 0.2f,
                                          .speed = 8.0f,
                                          .spread = 0.45f,
                                          .gravity = 18.0f,
                                          .size = 0.55f,
                                          .endSize = 0.4f,
                                          .spinDegrees = 400.0f,
                                          .emission = 0.25f};
    coins.AddComponent<engine::ParticleEmitter>(meshes_->coin, thrown, building.buildingID + 11u)
        .playOnEnable = true;
}

void WorldLook::DressFire(game::FireplaceController& fire) {
    // The fire grows with its model (embers, campfire, bonfire, beacon), and again with the level's
    // own scale; kept modest so the beacon does not hide the village.
    float flame = 1.6f;
    for (const engine::Handle<GameObject>& model : fire.fireplaceModels) {
        if (GameObject* level = model.get()) {
            // A null look means this model was dressed on an earlier pass, so its embers and
            // flicker exist already.
            if (GameObject* look = Wear(*level, meshes_->fire, flame, 0.0f)) {
                Glow(*level);
                look->AddComponent<FireFlicker>();
                GameObject& sparks = scene().CreateGameObject("Embers", &level->transform());
                sparks.transform().SetLocalPosition(Vec3(0.0f, flame * 0.6f, 0.0f));
                // No burst but a steady trickle: 5 a second living 1.6 seconds keeps about 8 in
                // the air. The negative gravity makes them rise, and the spawn box widens with the
                // flame.
                const engine::ParticleSettings embers{.burstCount = 0,
                                                      .ratePerSecond = 5.0f,
                                                      .lifetime = 1.6f,
                                                      .speed = 1.2f,
                                                      .spread = 0.5f,
                                                      .gravity = -1.5f,
                                                      .size = 0.12f,
                                                      .endSize = 0.2f,
                                                      .spinDegrees = 200.0f,
                                                      .spawnBox = Vec3(flame * 0.3f, 0.1f, flame * 0.3f),
                                                      .colors = {{1.0f, 0.62f, 0.2f}, {1.0f, 0.85f, 0.4f}},
                                                      .emission = 1.0f};
                sparks.AddComponent<engine::ParticleEmitter>(meshes_->flake, embers, 3u);
            }
        }
        // Grows for empty handles and dressed models too, so the size depends on the model's place
        // in the list: 1.6, 1.89, 2.23, 2.63.
        flame *= 1.18f;
    }
    // The lit ground itself is the fog shader's, which reads the fire radius; a blended disc over
    // all of it would cost llvmpipe a second pass over most of the screen. Only the hearth glows.
    if (!ChildNamed(fire.gameObject(), "Glow")) {
        GameObject& glow = scene().CreateGameObject("Glow", &fire.transform());
        // The glow object is new, so Wear does return a look here. It is raised by 0.05 to lie
        // above the ground and drawn translucent to let that show through.
        if (GameObject* look = Wear(glow, meshes_->litDisc, kHearthGlowRadius, 0.0f)) {
            look->transform().SetLocalPosition(Vec3(0.0f, 0.05f, 0.0f));
            look->GetComponent<engine::MeshRenderer>()->translucent = true;
        }
    }
    // The first fireplace dressed decides the camera's place; later ones do not move it.
    if (!cameraPlaced_)
        PlaceCamera(fire.transform().position());
}

void WorldLook::DressVillagers() {
    for (game::Villager* villager : scene().FindAll<game::Villager>(true)) {
        auto* visuals = villager->gameObject().GetComponent<game::VillagerVisualSystem>();
        engine::GameObject* tools = visuals ? visuals->toolParentTransform.get() : nullptr;
        const auto skins = villager->gameObject().GetComponentsInChildren<game::VillagerCharacterSkin>(true);
        // A villager without skins gets one plain mesh with no joints, and VillagerBodyAnimation
        // is not added.
        if (skins.empty()) {
            Wear(villager->gameObject(), meshes_->villagers.front(), kVillagerScale, 0.5f);
            continue;
        }
        // The skin's position in the list is its look number, so skins of one villager differ.
        // They are all given the same tools, which DressVillagerSkin dresses once.
        for (std::size_t i = 0; i < skins.size(); ++i)
            DressVillagerSkin(skins[i]->gameObject(), tools, i, meshes_->bodies, kVillagerScale);
    }
}

void WorldLook::PlaceCamera(const Vec3& fire) {
    cameraPlaced_ = true;
    // Moving this object moves its children, so the ground disc is centred under the fire; the
    // height is set to 0 whatever the fire's own.
    transform().SetPosition(Vec3(fire.x, 0.0f, fire.z));
    // A main camera that exists already is kept. The flag was set before this test, so later
    // passes do not try again.
    if (scene().mainCamera())
        return;
    const float pitch = glm::radians(kCameraPitch);
    GameObject& holder = scene().CreateGameObject("MainCamera");
    // Sine and cosine of the pitch form a vector of length 1, so the camera stands exactly
    // kCameraDistance from the fire, above it and towards negative z. A pitch of 90 degrees would
    // put it straight overhead.
    holder.transform().SetPosition(fire + Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * kCameraDistance);
    holder.transform().LookAt(fire);
    holder.AddComponent<engine::Camera>();
}

}  // namespace content
