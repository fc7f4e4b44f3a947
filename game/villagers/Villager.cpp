/*
 * Runs a villager's decisions on a timer and keeps its load, its display and its saved state in
 * step. OnCreate finds the parts, Init subscribes to the upgrades and loads the inventories, and
 * Setup starts the searching state that Tick then passes to Behave. The harvesting part reports
 * back through OnHarvestCallback and StopHarvesting, and touching a drop zone comes in through
 * OnTriggerEnter. These paths meet in villagerBehaviour, which outside code can also set. The load
 * has no counter here: it is summed from the inventories whenever it is needed.
 */
#include "game/villagers/Villager.h"

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/observable/ObservableValue.h"
#include "engine/physics/Collider.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceCollector.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/progression/UpgradeData.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagerInventoryCanvas.h"
#include "game/villagers/VillagerMovement.h"
#include "game/villagers/VillagerPorts.h"
#include "game/villagers/VillagerVisualSystem.h"
#include "game/villagers/VillagersManager.h"

namespace game {

namespace {

// A missing upgrade or value reads as 0. Speed is then 0, and so is the capacity, which
// IsInventoryFull takes as full even with nothing carried.
float PublishedValue(const UpgradeData* upgrade) {
    const engine::ObservableFloat* value = upgrade ? upgrade->FloatScriptableData() : nullptr;
    return value ? value->value() : 0.0f;
}

Reserve* ReserveFor(ResourceTypeEnum type) {
    // A gap anywhere in this chain gives null, which GoingToEmptyInventory treats as having
    // nowhere to go.
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    const ReservesManager* reserves = registry ? registry->reservesManager() : nullptr;
    return reserves ? reserves->GetReserveByType(type) : nullptr;
}

}  // namespace

void Villager::OnCreate() {
    myVillagerVisualSystem = engine::Handle<VillagerVisualSystem>(GetComponent<VillagerVisualSystem>());
    _villagerMovement = engine::Handle<VillagerMovement>(GetComponent<VillagerMovement>());
    myVillagerHarvestingSystem =
        engine::Handle<VillagerHarvestingSystem>(GetComponent<VillagerHarvestingSystem>());
    agent = engine::Handle<engine::NavAgent>(gameObject().GetComponentInChildren<engine::NavAgent>(true));
}

void Villager::OnDisable() {
    if (speedUpgradeData)
        speedUpgradeData->onUpgrade.Unsubscribe(speedToken_);
    if (myInventoryUpgradeData)
        myInventoryUpgradeData->onUpgrade.Unsubscribe(inventoryToken_);
    // Init reads 0 as not subscribed, so clearing both tokens lets a later Init subscribe again.
    speedToken_ = inventoryToken_ = 0;
}

void Villager::Init() {
    // The callbacks hold a handle and test it before use, so an upgrade that fires after the
    // villager is gone does nothing.
    const engine::Handle<Villager> self(*this);
    // The token test keeps a repeated Init from subscribing twice.
    if (speedUpgradeData && speedToken_ == 0)
        speedToken_ = speedUpgradeData->onUpgrade.Subscribe([self] {
            if (self)
                self->UpdateSpeedValue();
        });
    if (myInventoryUpgradeData && inventoryToken_ == 0)
        inventoryToken_ = myInventoryUpgradeData->onUpgrade.Subscribe([self] {
            if (self)
                self->UpdateInventoryValue();
        });
    // The event reports later upgrades, so the value already published has to be fetched once
    // here.
    UpdateSpeedValue();
    LoadState();
}

// The colour is ignored. SetSkin comes before UpdateHarvestingSpeed because the latter writes to
// the animator supplied by the visual system.
void Villager::Setup(engine::Color) {
    if (engine::NavAgent* navigation = agent.get())
        navigation->SetEnabled(true);
    if (VillagerVisualSystem* visuals = myVillagerVisualSystem.get())
        visuals->SetSkin();
    UpdateSpeedValue();
    UpdateUIandState();
    if (VillagerInventoryCanvas* canvas = _inventoryCanvas.get())
        canvas->Show();
    if (VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get())
        harvesting->UpdateHarvestingSpeed();
    // Tick does nothing until this is set. Listeners run before the state below changes, so a
    // behaviour they set is overwritten by LOOKING_RESOURCE.
    isInitialized_ = true;
    OnVillagerStateChange.Invoke(true);
    villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
    DisplayInDeck();
}

// SetData has to come first: without data, or without a population, no card is requested.
void Villager::DisplayInDeck() {
    if (VillagersManager* population = VillagersManager::Current(); population && myData)
        population->AddVillagerToDeck(*this, *myData);
}

// Entries are used without a null test, here and in the other loops, so each slot in the list must
// be filled.
void Villager::LoadState() {
    for (ResourceDataInventorySO* inventory : myResourcesDataInventorySos)
        inventory->LoadData();
}

void Villager::SaveState() {
    for (const ResourceDataInventorySO* inventory : myResourcesDataInventorySos)
        inventory->SaveResource();
}

void Villager::Tick() {
    if (!isInitialized_)
        return;
    // At 0.4 s a frame, the sum passes 1 s on the third frame, so checks come 1.2 s apart.
    checkTimer += static_cast<float>(clock().deltaTime());
    if (checkTimer < timerInterval)
        return;
    Behave();
    // The remainder is dropped on purpose: a long frame never causes a burst of checks.
    checkTimer = 0.0f;
}

void Villager::Behave() {
    switch (villagerBehaviour) {
        case VillagerBehaviourTypeEnum::LOOKING_RESOURCE:
            // A full villager does not search. If no reserve can take its load, the state stays as
            // it is and the next check tries again.
            if (IsInventoryFull())
                GoingToEmptyInventory(false);
            else if (VillagerMovement* movement = _villagerMovement.get())
                movement->LookingHarvestableObject();
            break;
        case VillagerBehaviourTypeEnum::HARVESTING: {
            const VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get();
            // Having a target is enough to stay in this state, which covers the walk towards it
            // before the first stroke.
            if (!harvesting || (!harvesting->IsTargetingResource() && !harvesting->GetHarvestingState()))
                villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
            break;
        }
        case VillagerBehaviourTypeEnum::EMPTYING_INVENTORY:
            // A villager standing still waits at its reserve for the drop zone to touch it again.
            if (!IsMoving() && !GoingToEmptyInventory(false))
                villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
            break;
        // Behave does not leave this state by itself; another call has to change it.
        case VillagerBehaviourTypeEnum::IDLE_WAITING:
            break;
    }
}

void Villager::OnTriggerEnter(engine::Collider& other) {
    // A villager with nothing to deliver passes through without any effect, not even a save.
    if (!other.gameObject().CompareTag(ResourceCollector::kTag) || InventoryCount() <= 0)
        return;
    if (ResourceCollector* collector = other.GetComponent<ResourceCollector>())
        collector->OnVillagerInteract.Invoke(*this, *collector, myResourcesDataInventorySos);
    // A villager with a target keeps to it. Otherwise it sets off again if still full, judged by
    // the counts after the hand-over, or returns to the camp and looks for work.
    const VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get();
    if (!harvesting || !harvesting->IsTargetingResource()) {
        if (!GoingToEmptyInventory(false)) {
            if (VillagerMovement* movement = _villagerMovement.get())
                movement->BackToFirecamp();
            villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
        }
    }
    UpdateUIandState();
    SaveState();
}

bool Villager::IsInventoryFull() const {
    // Counts are whole but the capacity need not be: at 12.5, 12 units are not full and 13 are.
    return Capacity() <= static_cast<float>(InventoryCount());
}

int Villager::InventoryCount() const {
    int count = 0;
    for (const ResourceDataInventorySO* inventory : myResourcesDataInventorySos)
        count += inventory->currentValue;
    return count;
}

float Villager::Capacity() const {
    return PublishedValue(myInventoryUpgradeData);
}

ResourceDataInventorySO* Villager::GetResourceInventoryData(ResourceTypeEnum type) const {
    return FindInventoryOfType(myResourcesDataInventorySos, type);
}

ResourceDataInventorySO* Villager::FindItemWithHighestCount() const {
    ResourceDataInventorySO* best = nullptr;
    // Starting at 0 with a strict comparison skips empty inventories and leaves a tie with the
    // earlier one: counts 0, 5, 5 pick the second.
    int bestCount = 0;
    for (ResourceDataInventorySO* inventory : myResourcesDataInventorySos) {
        if (inventory->currentValue > bestCount) {
            best = inventory;
            bestCount = inventory->currentValue;
        }
    }
    return best;
}

// With ignoreFull, a partial load may be delivered too. A false result leaves the state untouched,
// so the caller must choose what happens next.
bool Villager::GoingToEmptyInventory(bool ignoreFull) {
    if (!ignoreFull && !IsInventoryFull())
        return false;
    const ResourceDataInventorySO* carried = FindItemWithHighestCount();
    if (!carried || !carried->GetResourceData())
        return false;
    // No fallback to a reserve of another carried resource: the villager waits for this one.
    Reserve* reserve = ReserveFor(carried->GetResourceData()->resourceType);
    if (!reserve || !reserve->IsAvailable())
        return false;
    // The state changes even when there is no movement part to do the walking.
    villagerBehaviour = VillagerBehaviourTypeEnum::EMPTYING_INVENTORY;
    if (VillagerMovement* movement = _villagerMovement.get())
        movement->SetDestinationAuto(reserve->transform().position());
    return true;
}

// Below capacity, GoingToEmptyInventory(false) refuses at once, so the villager returns to looking
// for a resource.
void Villager::StopHarvesting() {
    if (IsInventoryFull()) {
        FullInventoryCallback();
        UpdateUIandState();
    } else if (!GoingToEmptyInventory(false)) {
        villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
    }
}

// SetHarvestingState does not call back into the villager, so the chain from ForceStopHarvesting
// through StopHarvesting ends here.
void Villager::FullInventoryCallback() {
    if (VillagerHarvestingSystem* harvesting = myVillagerHarvestingSystem.get())
        harvesting->SetHarvestingState(false);
    if (!GoingToEmptyInventory(false))
        villagerBehaviour = VillagerBehaviourTypeEnum::LOOKING_RESOURCE;
    UpdateUIandState();
}

void Villager::UpdateUIandState() {
    const bool full = IsInventoryFull();
    if (VillagerInventoryCanvas* canvas = _inventoryCanvas.get()) {
        canvas->SetFullState(full);
        canvas->UpdateUI(InventoryCount(), Capacity());
    }
    // The card is a plain pointer, so it must be cleared through SetOptionCardReference before the
    // card is destroyed.
    if (myOptionCard) {
        myOptionCard->SetInventoryText(FormatCount(InventoryCount(), Capacity()));
        myOptionCard->SetFullPanelState(full);
    }
}

// The harvested unit must already be in its inventory, since both the display and the save read
// from there.
void Villager::OnHarvestCallback() {
    if (const BuildingManager* chain = BuildingManager::Current(); chain && chain->ports.buildButton)
        chain->ports.buildButton->UpdateVisual();
    UpdateUIandState();
    SaveState();
}

// Copies the published speed into the agent. GetSpeed reads this copy while Speed reads the
// upgrade, so the two differ until this runs.
void Villager::UpdateSpeedValue() {
    if (engine::NavAgent* navigation = agent.get())
        navigation->speed = Speed();
}

// Capacity is read from the upgrade on demand, so just the display needs refreshing.
void Villager::UpdateInventoryValue() {
    UpdateUIandState();
}

bool Villager::IsMoving() const {
    const engine::NavAgent* navigation = agent.get();
    // A villager without an agent gives the same answer as one that stands: true.
    return !navigation || glm::length(navigation->velocity()) < kStandingSpeed;
}

void Villager::Stop() {
    if (engine::NavAgent* navigation = agent.get())
        navigation->isStopped = true;
}

float Villager::Speed() const {
    return PublishedValue(speedUpgradeData);
}

float Villager::GetSpeed() const {
    const engine::NavAgent* navigation = agent.get();
    return navigation ? navigation->speed : 0.0f;
}

std::string Villager::FormatCount(int count, float capacity) {
    char buffer[32];
    // to_chars writes no terminating zero, so the text ends at written.ptr. The shortest form of a
    // float fits easily in 32 characters.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, capacity);
    std::string text = COLLECTED_RESOURCES_TEXT_FORMAT;
    // Both placeholders must be in the format, because replace throws when find has no match.
    // Count 3 and capacity 12.5 give "3/12.5".
    text.replace(text.find("{1}"), 3, std::string(buffer, written.ptr));
    text.replace(text.find("{0}"), 3, std::to_string(count));
    return text;
}

}  // namespace game
