#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class NavAgent;
}

namespace game {

class HarvestAnimHandler;
class OptionCardPort;
class ResourceDataInventorySO;
class UpgradeData;
class VillagerHarvestingSystem;
class VillagerInventoryCanvas;
class VillagerMovement;
class VillagerVisualSystem;
struct VillagerDataSO;

// An autonomous worker: once a second it decides whether to look for a harvest, carry its load to
// a reserve, or keep at what it does. Walking and harvesting belong to its movement and harvesting
// parts; this keeps the state, the inventories and their display.
class Villager : public engine::Component {
public:
    enum class VillagerBehaviourTypeEnum : std::int32_t {
        IDLE_WAITING = 0,  ///< until Setup, and while on an errand from the player's card
        LOOKING_RESOURCE = 1,
        HARVESTING = 2,
        EMPTYING_INVENTORY = 3,
    };

    static constexpr float timerInterval = 1.0f;  ///< seconds between behaviour checks
    static constexpr const char* COLLECTED_RESOURCES_TEXT_FORMAT = "{0}/{1}";
    // Below this speed the villager counts as standing (waiting at its reserve).
    static constexpr float kStandingSpeed = 0.04f;

    void OnCreate() override;
    void OnDisable() override;
    void Tick() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // --- editor data ------------------------------------------------------------------------
    UpgradeData* speedUpgradeData = nullptr;        ///< its published value is the walking speed
    UpgradeData* myInventoryUpgradeData = nullptr;  ///< its published value is the capacity
    engine::Handle<VillagerInventoryCanvas> _inventoryCanvas;
    std::vector<ResourceDataInventorySO*> myResourcesDataInventorySos;  ///< one per type; content owns them

    engine::Event<bool> OnVillagerStateChange;  ///< true once set up

    // --- set-up by the population -----------------------------------------------------------
    void Init();
    void Setup(engine::Color spawnColor = {});

    void LoadState();
    void SaveState();

    // --- inventories ------------------------------------------------------------------------
    bool IsInventoryFull() const;
    int InventoryCount() const;
    float Capacity() const;
    ResourceDataInventorySO* GetResourceInventoryData(ResourceTypeEnum type) const;
    // The first inventory holding the largest count above 0; null when nothing is carried.
    ResourceDataInventorySO* FindItemWithHighestCount() const;

    // Sets off for the reserve of the most-carried resource; false when it does not.
    bool GoingToEmptyInventory(bool ignoreFull);
    void StopHarvesting();
    void FullInventoryCallback();
    void UpdateUIandState();
    void OnHarvestCallback();
    void UpdateSpeedValue();
    void UpdateInventoryValue();
    // Named for what the behaviour check asks of it: true while the villager practically stands.
    bool IsMoving() const;
    void Stop();

    void SetData(const VillagerDataSO* data) { myData = data; }
    // Asks the world's population for a card of this villager in the deck.
    void DisplayInDeck();
    void SetOptionCardReference(OptionCardPort* card) { myOptionCard = card; }
    Villager& SetHarvestAnimHandler(HarvestAnimHandler* handler) {
        myHarvestAnimHandler = handler;
        return *this;
    }
    HarvestAnimHandler* GetHarvestAnimHandler() const { return myHarvestAnimHandler; }

    // --- accessors --------------------------------------------------------------------------
    float Speed() const;
    float GetSpeed() const;
    std::span<ResourceDataInventorySO* const> MyResourcesDataInventorySos() const {
        return myResourcesDataInventorySos;
    }
    bool IsInitialized() const { return isInitialized_; }
    bool IsFrozen() const { return isFrozen; }
    void SetFrozen(bool frozen) { isFrozen = frozen; }
    VillagerBehaviourTypeEnum VillagerBehaviour() const { return villagerBehaviour; }
    void SetVillagerBehaviour(VillagerBehaviourTypeEnum behaviour) { villagerBehaviour = behaviour; }
    VillagerHarvestingSystem* GetVillagerHarvestingSystem() const { return myVillagerHarvestingSystem.get(); }
    VillagerMovement* GetVillagerMovement() const { return _villagerMovement.get(); }
    VillagerVisualSystem* GetVillagerVisualSystem() const { return myVillagerVisualSystem.get(); }
    engine::NavAgent* Agent() const { return agent.get(); }
    const VillagerDataSO* MyData() const { return myData; }
    float CheckTimer() const { return checkTimer; }

    // "{0}/{1}" with the count and the capacity in its shortest form ("10", "12.5").
    static std::string FormatCount(int count, float capacity);

private:
    void Behave();

    float checkTimer = 0.0f;  ///< seconds towards the next check [>= 0]
    VillagerBehaviourTypeEnum villagerBehaviour = VillagerBehaviourTypeEnum::IDLE_WAITING;
    bool isFrozen = true;  ///< cleared when its house brings it; the closest-villager query skips frozen ones
    bool isInitialized_ = false;
    engine::Handle<engine::NavAgent> agent;
    OptionCardPort* myOptionCard = nullptr;
    engine::Handle<VillagerVisualSystem> myVillagerVisualSystem;
    engine::Handle<VillagerMovement> _villagerMovement;
    engine::Handle<VillagerHarvestingSystem> myVillagerHarvestingSystem;
    HarvestAnimHandler* myHarvestAnimHandler = nullptr;  ///< lives in the skin's animator; reset on entry
    const VillagerDataSO* myData = nullptr;
    engine::EventToken speedToken_ = 0;
    engine::EventToken inventoryToken_ = 0;
};

using VillagerBehaviourTypeEnum = Villager::VillagerBehaviourTypeEnum;

}  // namespace game
