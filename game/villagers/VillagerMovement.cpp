/*
 * Drives a villager's walks and feeds its speed to the animator. A search or an order picks a
 * point, SendAgent passes it to the nav agent, and a routine waits until the agent stands there.
 * The routine then either tells the harvesting system or puts the villager back to looking for
 * resources. Walking orders share the one arrivalWait_ handle, so a new order replaces the wait of
 * the order before it.
 */
#include "game/villagers/VillagerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/random/TextHash.h"
#include "game/buildings/FireplaceController.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerVisualSystem.h"

namespace game {

namespace {

// Without a map no position counts as inside the fire, so harvesting orders are refused.
bool InFire(const engine::Vec3& position) {
    return MapManager::Instance && MapManager::Instance->InFireRadius(position);
}

// Falls back to the world origin when there is no world, registry or fireplace.
engine::Vec3 FireplacePosition() {
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    const FireplaceController* fire = registry ? registry->fireplaceController() : nullptr;
    return fire ? fire->transform().position() : engine::Vec3(0.0f);
}

}  // namespace

void VillagerMovement::OnCreate() {
    VillagerLinker::OnCreate();
    // The seed comes from the object's name, so villagers with the same name draw the same
    // sequence of camp offsets.
    random_.Seed(engine::TextHash(gameObject().name()));
}

void VillagerMovement::Tick() {
    const Villager* owner = villager();
    const engine::NavAgent* agent = owner ? owner->Agent() : nullptr;
    const VillagerVisualSystem* visuals = owner ? owner->GetVillagerVisualSystem() : nullptr;
    engine::Animator* animator = visuals ? visuals->Animator() : nullptr;
    if (!agent || !animator)
        return;
    const float velocity = glm::length(agent->velocity());
    // The share of the agent's own speed, with a guard against dividing by zero for an agent whose
    // speed is zero.
    animator->SetFloat(VELOCITY_ANIM_PROP_HASH, agent->speed > 0.0f ? velocity / agent->speed : 0.0f);
    // Standing still gives 1, and a velocity of 2.5 gives 2.5 / 5 + 1 = 1.5.
    animator->SetFloat(SPEED_MULTIPLIER_ANIM_PROP_HASH, velocity / kSpeedMultiplierScale + 1.0f);
}

void VillagerMovement::LookingHarvestableObject() {
    Villager* owner = villager();
    VillagerHarvestingSystem* harvesting = owner ? owner->GetVillagerHarvestingSystem() : nullptr;
    if (!harvesting)
        return;
    const HarvestableObject* tree = nullptr;
    if (const MapManager* map = MapManager::Instance) {
        // The first area that yields a tree ends the search, so a nearer tree in a later area is
        // not considered.
        for (const MapAreaStructure& area : map->mapAreas) {
            if ((tree = harvesting->GetClosestObjectsAround(area)))
                break;
        }
    }
    if (!tree) {
        owner->GoingToEmptyInventory(true);
        return;
    }
    SetHarvestingDestination(tree->transform().position());
}

void VillagerMovement::SetHarvestingDestination(const engine::Vec3& position) {
    Villager* owner = villager();
    VillagerHarvestingSystem* harvesting = owner ? owner->GetVillagerHarvestingSystem() : nullptr;
    // This test comes before any change, so a refused position leaves the present target, walk and
    // behaviour as they were.
    if (!harvesting || !InFire(position))
        return;
    // Taken while the old target may still hold this villager's link, so it is left out here.
    const std::vector<HarvestableObject*> first = harvesting->SetClosestResourceInAreaReferences(position);
    harvesting->SetHarvestingState(false);
    if (engine::NavAgent* agent = owner->Agent())
        agent->updateRotation = true;
    harvesting->UpdateHarvestDestination(position, true);
    // With nothing free near the point, the villager walks to the point itself and its behaviour
    // is left alone. Otherwise it heads for the first candidate in query order, which need not be
    // the nearest.
    if (first.empty()) {
        SendAgent(position);
    } else {
        SendAgent(first.front()->transform().position());
        harvesting->HarvestableObjectsLinks();
        owner->SetVillagerBehaviour(VillagerBehaviourTypeEnum::HARVESTING);
    }
    RestartArrivalWait();
}

void VillagerMovement::SetDestinationAuto(const engine::Vec3& position) {
    if (const Villager* owner = villager(); owner && owner->Agent())
        owner->Agent()->updateRotation = true;
    SendAgent(position);
    RestartArrivalWait();
}

void VillagerMovement::BackToFirecamp() {
    if (Villager* owner = villager())
        owner->SetVillagerBehaviour(VillagerBehaviourTypeEnum::LOOKING_RESOURCE);
    // The random direction is scaled to kFirecampSpread and then flattened, so villagers spread
    // over the ground at 0 to 3 metres from the fire. A direction of (0.6, 0.8, 0) becomes an
    // offset of (1.8, 0, 0).
    engine::Vec3 offset = random_.OnUnitSphere() * kFirecampSpread;
    offset.y = 0.0f;
    SetDestinationAuto(FireplacePosition() + offset);
}

void VillagerMovement::SendAgent(const engine::Vec3& position) {
    const Villager* owner = villager();
    if (engine::NavAgent* agent = owner ? owner->Agent() : nullptr) {
        // Clears an earlier stop so that the agent can walk to the new point.
        agent->isStopped = false;
        agent->SetDestination(position);
    }
}

void VillagerMovement::RestartArrivalWait() {
    // The old wait has to end first, or it would run on beside the new one and arrival would be
    // reported twice.
    StopRoutine(arrivalWait_);
    arrivalWait_ = StartRoutine(ArrivalWait());
}

engine::Routine VillagerMovement::Arrival() {
    // The order is taken up by the crowd's next step; until then the agent still reads as arrived.
    co_await engine::NextFrame();
    const Villager* owner = villager();
    const engine::NavAgent* agent = owner ? owner->Agent() : nullptr;
    // Without an agent the wait simply ends, and the routine that awaited it carries on as if the
    // villager had arrived.
    if (!agent)
        co_return;
    // The path must be planned before its remaining distance means anything. Being within stopping
    // distance is not enough either: an agent that still has a path must also come to rest, which
    // the squared speed shows without a square root.
    while (agent->pathPending())
        co_await engine::NextFrame();
    while (agent->remainingDistance() > agent->stoppingDistance)
        co_await engine::NextFrame();
    while (agent->hasPath() && glm::dot(agent->velocity(), agent->velocity()) > 0.0f)
        co_await engine::NextFrame();
}

engine::Routine VillagerMovement::ArrivalWait() {
    co_await Arrival();
    // The villager is looked up after the wait because it may have gone during the walk.
    const Villager* owner = villager();
    if (VillagerHarvestingSystem* harvesting = owner ? owner->GetVillagerHarvestingSystem() : nullptr)
        harvesting->OnArrivedDestination();
}

void VillagerMovement::WalkToSpot(const engine::Vec3& position) {
    Villager* owner = villager();
    VillagerHarvestingSystem* harvesting = owner ? owner->GetVillagerHarvestingSystem() : nullptr;
    if (!harvesting)
        return;
    harvesting->SetHarvestingState(false);
    harvesting->UpdateHarvestDestination(position, true);
    // The loop does nothing while the villager waits: it is held until the errand is done.
    owner->SetVillagerBehaviour(VillagerBehaviourTypeEnum::IDLE_WAITING);
    if (engine::NavAgent* agent = owner->Agent())
        agent->updateRotation = true;
    SendAgent(position);
    StopRoutine(arrivalWait_);
    // Errand takes the place of ArrivalWait in the same handle, so this walk ends with a change of
    // behaviour and without a call to OnArrivedDestination.
    arrivalWait_ = StartRoutine(Errand());
}

engine::Routine VillagerMovement::Errand() {
    co_await Arrival();
    if (Villager* owner = villager())
        owner->SetVillagerBehaviour(VillagerBehaviourTypeEnum::LOOKING_RESOURCE);
}

}  // namespace game
