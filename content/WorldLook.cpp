#include "content/WorldLook.h"

#include <cmath>
#include <string_view>

#include "content/VillagerLook.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LowPolyModels.h"
#include "engine/render/MeshRenderer.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/FireplaceController.h"
#include "game/map/HarvestableObject.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerCharacterSkin.h"
#include "game/villagers/VillagerVisualSystem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vec3;
using MeshPtr = std::shared_ptr<const Mesh>;

constexpr std::size_t kTreeKinds = 4;
constexpr std::size_t kStoneKinds = 3;
constexpr std::string_view kLookName = "Look";

MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

// A stable pseudo-random number per place, so a tree keeps its shape from one launch to the next.
std::uint32_t PlaceHash(const Vec3& at) {
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(at.x * 10.0f)));
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(at.z * 10.0f)));
    std::uint32_t h = x * 73856093u ^ z * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    for (const engine::Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name)
            return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

struct WorldLook::Meshes {
    MeshPtr ground = Share(engine::models::GroundDisc(kGroundRadius));
    std::vector<MeshPtr> trees;
    std::vector<MeshPtr> stones;
    MeshPtr stump = Share(engine::models::Stump());
    MeshPtr house = Share(engine::models::House({0.78f, 0.36f, 0.26f}));
    MeshPtr blueHouse = Share(engine::models::House({0.33f, 0.5f, 0.72f}));
    MeshPtr woodStore = Share(engine::models::Storehouse({0.6f, 0.4f, 0.22f}));
    MeshPtr stoneStore = Share(engine::models::Storehouse({0.58f, 0.62f, 0.7f}));
    MeshPtr workshop = Share(engine::models::Workshop());
    MeshPtr fence = Share(engine::models::Fence());
    MeshPtr flowers = Share(engine::models::FlowerBed());
    MeshPtr monument = Share(engine::models::Monument());
    MeshPtr site = Share(engine::models::ConstructionSite());
    MeshPtr firePit = Share(engine::models::FirePit());
    MeshPtr fire = Share(engine::models::Fire());
    std::vector<MeshPtr> villagers = {Share(engine::models::Villager({0.85f, 0.3f, 0.25f}))};
    VillagerMeshes bodies;

    Meshes() {
        for (std::uint32_t i = 0; i < kTreeKinds; ++i)
            trees.push_back(Share(engine::models::Tree(i + 1)));
        for (std::uint32_t i = 0; i < kStoneKinds; ++i)
            stones.push_back(Share(engine::models::Stone(i + 1)));
    }

    const MeshPtr& Building(std::string_view name) const {
        if (Contains(name, "wood_reserve"))
            return woodStore;
        if (Contains(name, "reserve"))
            return stoneStore;
        if (Contains(name, "fence"))
            return fence;
        if (Contains(name, "flowers"))
            return flowers;
        if (Contains(name, "axe") || Contains(name, "workbench"))
            return workshop;
        if (Contains(name, "bones"))
            return monument;
        return name.size() % 2 ? blueHouse : house;
    }
};

void WorldLook::OnCreate() {
    meshes_ = std::make_shared<const Meshes>();
}

void WorldLook::LateTick() {
    if (scene().objectCount() == dressedObjects_)
        return;
    Dress();
    dressedObjects_ = scene().objectCount();
}

void WorldLook::Wear(GameObject& part, const MeshPtr& mesh, float scale, float shadowRadius,
                     float turnDegrees) {
    if (ChildNamed(part, kLookName))
        return;
    GameObject& look = scene().CreateGameObject(std::string(kLookName), &part.transform());
    look.transform().SetLocalScale(Vec3(scale));
    look.transform().SetLocalEulerAngles(Vec3(0.0f, turnDegrees, 0.0f));
    look.AddComponent<engine::MeshRenderer>(mesh, engine::Color{}, shadowRadius);
}

void WorldLook::Glow(engine::GameObject& part) {
    for (const engine::Transform* child : part.transform().children()) {
        if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>())
            renderer->emission = 1.0f;
    }
}

void WorldLook::Dress() {
    DressHarvestables();
    DressBuildings();
    DressVillagers();
    if (!ChildNamed(gameObject(), "Ground")) {
        GameObject& ground = scene().CreateGameObject("Ground", &transform());
        ground.AddComponent<engine::MeshRenderer>(meshes_->ground, engine::Color{});
    }
}

void WorldLook::DressHarvestables() {
    for (game::HarvestableObject* harvestable : scene().FindAll<game::HarvestableObject>(true)) {
        const auto& stages = harvestable->visualStages;
        const std::uint32_t hash = PlaceHash(harvestable->transform().position());
        const float turn = static_cast<float>(hash % 360u);
        const bool tree = harvestable->harvestableObjectType == game::HarvestableObjectTypeEnum::Tree;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            GameObject* stage = stages[i].get();
            if (!stage)
                continue;
            // Stage 0 has the least left: a tree's is its stump; fuller stages grow to full size.
            const float grown = 0.55f + 0.45f * static_cast<float>(i + 1) / static_cast<float>(stages.size());
            // Trees stand as close as 1.3 units apart: kept slim so that neighbours stay apart.
            const float size =
                (tree ? 0.62f : 0.85f) + 0.25f * static_cast<float>((hash >> 9) % 100u) / 100.0f;
            if (tree && i == 0 && stages.size() > 1) {
                Wear(*stage, meshes_->stump, size, 0.5f, turn);
            } else if (tree) {
                Wear(*stage, meshes_->trees[(hash >> 3) % kTreeKinds], grown * size, 1.9f, turn);
            } else {
                Wear(*stage, meshes_->stones[(hash >> 3) % kStoneKinds], grown * size, 1.1f, turn);
            }
        }
    }
}

void WorldLook::DressBuildings() {
    for (game::BuildingElement* building : scene().FindAll<game::BuildingElement>(true)) {
        GameObject& site = building->gameObject();
        const bool fireplace = site.GetComponent<game::FireplaceController>() != nullptr;
        if (GameObject* unbuilt = ChildNamed(site, "Unconstructed")) {
            Wear(*unbuilt, fireplace ? meshes_->firePit : meshes_->site, 1.0f, 0.0f);
        }
        if (GameObject* built = ChildNamed(site, "Constructed")) {
            Wear(*built, fireplace ? meshes_->firePit : meshes_->Building(site.name()), 1.0f,
                 fireplace ? 0.0f : 2.2f);
        }
        const auto* fire = site.GetComponent<game::FireplaceController>();
        if (!fire)
            continue;
        // The fire grows with its level: embers, campfire, bonfire, beacon.
        float flame = 1.8f;
        for (const engine::Handle<GameObject>& model : fire->fireplaceModels) {
            if (GameObject* level = model.get()) {
                Wear(*level, meshes_->fire, flame, 0.0f);
                Glow(*level);
            }
            flame *= 1.35f;
        }
        if (!cameraPlaced_)
            PlaceCamera(site.transform().position());
    }
}

void WorldLook::DressVillagers() {
    for (game::Villager* villager : scene().FindAll<game::Villager>(true)) {
        auto* visuals = villager->gameObject().GetComponent<game::VillagerVisualSystem>();
        engine::GameObject* tools = visuals ? visuals->toolParentTransform.get() : nullptr;
        const auto skins = villager->gameObject().GetComponentsInChildren<game::VillagerCharacterSkin>(true);
        if (skins.empty()) {
            Wear(villager->gameObject(), meshes_->villagers.front(), kVillagerScale, 0.5f);
            continue;
        }
        for (std::size_t i = 0; i < skins.size(); ++i)
            DressVillagerSkin(skins[i]->gameObject(), tools, i, meshes_->bodies, kVillagerScale);
    }
}

void WorldLook::PlaceCamera(const Vec3& fire) {
    cameraPlaced_ = true;
    transform().SetPosition(Vec3(fire.x, 0.0f, fire.z));
    if (scene().mainCamera())
        return;
    const float pitch = glm::radians(kCameraPitch);
    GameObject& holder = scene().CreateGameObject("MainCamera");
    holder.transform().SetPosition(fire + Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * kCameraDistance);
    holder.transform().LookAt(fire);
    holder.AddComponent<engine::Camera>();
}

}  // namespace content
