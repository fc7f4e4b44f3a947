/*
 * Runs a building site through its life: loads its saved level, shows the matching look, takes the
 * price of the next level and raises the level when the work ends. BuildingManager has to set an
 * element up first, since StartCrafting refuses without a manager. A construction then goes
 * through StartCrafting, ShowConstructionUnderWay, TryToSpendResourceToCraftBuilding and
 * StartConstructionAnimation, and after the wait ConstructionSequence ends it with StopCrafting
 * and Upgrade. CompletePaidConstruction joins the same path but leaves out the charge. The flag
 * underCrafting links the steps: it is saved with the level, lets the price be taken and lets the
 * routine start.
 */
#include "game/buildings/BuildingElement.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/buildings/BuildingElementCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/World.h"
#include "game/economy/Bills.h"
#include "game/economy/FeedbackManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/persistence/GameAction.h"
#include "game/persistence/SaveManager.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

constexpr double kMarkerSeconds = 0.3;
constexpr int kRewardNotes = 5;  ///< banknotes flying from a finished building to the counter
const engine::Vec3 kNotesLift{0.0f, 2.0f, 0.0f};
constexpr double kSiteShrinkSeconds = 0.3;
constexpr double kBuiltGrowSeconds = 0.4;

// Stands in where no price applies. The object is static because callers receive a reference that
// has to outlive the call.
const BuildingDataSO::BuildingLevelData& NoPrice() {
    static const BuildingDataSO::BuildingLevelData none;
    return none;
}

// Without a current world the index is 0, the same fallback BuildingManager uses for its request
// key, so both store under the same world.
int CurrentWorldIndex() {
    return World::Current ? World::Current->Index() : 0;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

// Scales an object to 0 and hides it at the end.
void ShrinkAndHide(engine::Scene& scene, engine::GameObject& object, double seconds) {
    // The callback runs after the tween, when the object may be gone, so it holds a handle that
    // SetActive tests instead of a plain reference.
    const engine::Handle<engine::GameObject> target(object);
    scene.tweens().Kill(object);
    scene.tweens().Scale(object.transform(), 0.0f, seconds).OnComplete([target] {
        SetActive(target, false);
    });
}

// The reserve of a resource, when it exists and its building has a level.
Reserve* BuiltReserve(ResourceTypeEnum type) {
    const HeartholdWorldInstance* registry =
        World::Current ? World::Current->heartholdWorldInstance() : nullptr;
    ReservesManager* reserves = registry ? registry->reservesManager() : nullptr;
    Reserve* reserve = reserves ? reserves->GetReserveByType(type) : nullptr;
    // A reserve whose building is still at level 0 counts as absent, which makes the villagers pay
    // instead.
    return reserve && reserve->HasBeenBuilt() ? reserve : nullptr;
}

}  // namespace

void BuildingElement::OnCreate() {
    // Nothing shows until the saved level is known.
    SetActive(unconstructedGameobject, false);
    SetActive(constructedGameobject, false);
    SetActive(targetLocationObject, false);
    SetActive(WorkObjectsVisual, false);
    EnablePhysicalPresence(false);
}

void BuildingElement::OnDestroy() {
    BuildingManager* manager = myBuildingManager.get();
    // Only the site that is itself under construction clears the manager's entry; otherwise
    // removing an idle site would drop another site's construction.
    if (manager && manager->GetCurrentCraftingElement() == this)
        manager->SetCurrentCraftingBuildingElement(nullptr);
}

// --- set-up ----------------------------------------------------------------------------------

void BuildingElement::InitByBuildingManager(BuildingManager& manager) {
    myBuildingManager = engine::Handle<BuildingManager>(manager);
    // The level has to be loaded before the look is chosen from it, and onInit comes last so that
    // its listeners read the final level.
    Init();
    UpdateVisual(true);
    RefreshCraftTab();
    onInit.Invoke();
}

void BuildingElement::Init() {
    // Both flags are reset before the record is read, so a new site stores a record that is not
    // under construction.
    underCrafting = false;
    paidBeforeStart_ = false;
    const int world = CurrentWorldIndex();
    if (const BuildingData* record = SaveManager::GetBuildingData(world, BuildingElementType(), buildingID)) {
        currentLevel = record->level;
        // The flag is stored with the price taken, in one commit: a construction cut short by a
        // stopped game was paid for, and the manager completes it once every site has its level.
        paidBeforeStart_ = record->underCrafting;
    } else {
        currentLevel = startLevel;
        SaveRecord();
    }
    // A stored level above the definition is cut back: level 5 with only 3 levels defined loads as
    // 3, and IsMaxed then refuses further work.
    currentLevel = std::clamp(currentLevel, 0, LevelCount());
}

int BuildingElement::LevelCount() const {
    if (useUniqueBuildingParameters)
        return 1;
    // Without a definition the count is 0, so IsMaxed holds at level 0 and no construction can
    // start.
    return buildingData ? buildingData->LevelCount() : 0;
}

// Writes the level and the construction flag as they stand at the call, so callers must change
// both fields first. World, kind and buildingID together pick the record that is replaced.
void BuildingElement::SaveRecord() const {
    BuildingData record;
    record.worldIndex = CurrentWorldIndex();
    record.buildingElementType = BuildingElementType();
    record.level = currentLevel;
    record.underCrafting = underCrafting;
    SaveManager::AddOrUpdateBuildingData(record.worldIndex, record.buildingElementType, buildingID, record);
}

void BuildingElement::UpdateVisual(bool isInit) {
    engine::Scene& scene = this->scene();
    // An unbuilt site shows only its plot and returns before the obstacle is switched on, so paths
    // stay open across it until work starts.
    if (isInit && currentLevel <= 0) {
        SetActive(unconstructedGameobject, true);
        SetActive(constructedGameobject, false);
        return;
    }
    if (isInit) {
        SetActive(unconstructedGameobject, false);
    } else if (engine::GameObject* site = unconstructedGameobject.get()) {
        ShrinkAndHide(scene, *site, kSiteShrinkSeconds);
    }
    SetActive(constructedGameobject, true);
    ShowLevelLook();
    if (!isInit) {
        if (engine::GameObject* grown = constructedTransformParent.get()) {
            // A growth still running from an earlier level is ended first, so two tweens never set
            // the scale together. The look then starts at 0, ready to overshoot and settle at 1.
            scene.tweens().Kill(*grown);
            grown->transform().SetLocalScale(engine::Vec3(0.0f));
            scene.tweens().Scale(grown->transform(), 1.0f, kBuiltGrowSeconds).SetEase(engine::Ease::OutBack);
        }
    }
    if (navigationObstacle)
        navigationObstacle->SetEnabled(true);
}

void BuildingElement::ShowLevelLook() {
    // With three looks, level 1 gives index 0 and level 5 gives min(5, 3) - 1 = 2, the last look.
    // Level 0 gives -1, which matches no child, so all of them are hidden.
    const int shown = std::min(currentLevel, static_cast<int>(constructedLevelGameobjects.size())) - 1;
    for (int i = 0; i < static_cast<int>(constructedLevelGameobjects.size()); ++i) {
        SetActive(constructedLevelGameobjects[static_cast<std::size_t>(i)], i == shown);
    }
}

// Switches the collider and the obstacle together when work starts. They part at completion:
// StopCrafting turns off the collider alone, and UpdateVisual keeps the obstacle on.
void BuildingElement::EnablePhysicalPresence(bool enabled) {
    if (myCollider)
        myCollider->SetEnabled(enabled);
    if (navigationObstacle)
        navigationObstacle->SetEnabled(enabled);
}

void BuildingElement::SetAsNextBuilding() {
    if (BuildingElementType() == BuildingElementTypeEnum::Fireplace)
        return;
    engine::GameObject* marker = targetLocationObject.get();
    if (!marker)
        return;
    marker->SetActive(true);
    marker->transform().SetLocalRotation(engine::kIdentityRotation);
    // A shrink started by ShrinkAndHide may still be acting on the marker, so it is ended before
    // the marker grows from 0 again.
    scene().tweens().Kill(*marker);
    marker->transform().SetLocalScale(engine::Vec3(0.0f));
    scene().tweens().Scale(marker->transform(), 1.0f, kMarkerSeconds);
}

// --- price -----------------------------------------------------------------------------------

int BuildingElement::AreaIndex() const {
    const BuildingManager* manager = myBuildingManager.get();
    const MapAreaPort* map = manager ? manager->ports.mapAreas : nullptr;
    // Without a map the site counts as lying in area 0. The map's answer is not checked here;
    // GetNeedBuildingLevelData tests it against the area list.
    return map ? map->GetIndexOfAreaForPosition(transform().position()) : 0;
}

// Picks the price by one of three routes: the site's own, by level or by area. With the level
// condition the current level is the index, so a site at level 0 reads entry 0 to reach level 1.
// With the area condition the position decides, and the price is the same at each level. The
// result depends on currentLevel, so read it before Upgrade if the level being built is meant.
const BuildingDataSO::BuildingLevelData& BuildingElement::GetNeedBuildingLevelData() const {
    if (useUniqueBuildingParameters)
        return uniqueBuildingLevelData;
    if (!buildingData)
        return NoPrice();
    switch (buildingData->ConditionType()) {
        case BuildingDataSO::ConditionTypeEnum::Level:
            return buildingData->CanBeCrafted(currentLevel) ? buildingData->GetLevelData(currentLevel)
                                                            : NoPrice();
        case BuildingDataSO::ConditionTypeEnum::Area: {
            const int area = AreaIndex();
            return area >= 0 && area < static_cast<int>(buildingData->areaDatas.size())
                       ? buildingData->GetAreaData(area)
                       : NoPrice();
        }
    }
    return NoPrice();
}

// The level argument matters only under the level condition; a site with its own price or an area
// price gives the same cost for any level.
int BuildingElement::GetResourceNeedCost(int level, ResourceTypeEnum type) const {
    if (useUniqueBuildingParameters)
        return uniqueBuildingLevelData.resourceCost.GetResourceNeedCount(type);
    if (!buildingData)
        return 0;
    if (buildingData->ConditionType() == BuildingDataSO::ConditionTypeEnum::Level) {
        return buildingData->CanBeCrafted(level) && level >= 0
                   ? buildingData->GetLevelData(level).resourceCost.GetResourceNeedCount(type)
                   : 0;
    }
    return GetNeedBuildingLevelData().resourceCost.GetResourceNeedCount(type);
}

int BuildingElement::GetNeededLeftResource(ResourceTypeEnum type) const {
    const BuildingManager* manager = myBuildingManager.get();
    const int delivered = manager ? manager->GetResourceCount(type) : 0;
    // Not cut off at 0: a need of 40 with 45 delivered gives -5, so callers must treat negative
    // values as nothing lacking.
    return GetResourceNeedCost(currentLevel, type) - delivered;
}

int BuildingElement::GetMoneyRewardData() const {
    return GetNeedBuildingLevelData().moneyReward;
}

// --- construction ----------------------------------------------------------------------------

bool BuildingElement::CanPayNextLevel() const {
    if (IsMaxed())
        return false;
    const BuildingDataSO::BuildingLevelData& price = GetNeedBuildingLevelData();
    if (price.resourceCost.resourcesNeeds.empty())
        return false;
    // Tests the same first cost unit that TryToSpendResourceToCraftBuilding charges; change both
    // together, or a construction could start on a price that was never checked.
    const ResourceNeedSet::UpgradeDataResourcesUnit& charged = price.resourceCost.resourcesNeeds.front();
    if (!charged.neededResource)
        return false;
    const ResourceTypeEnum type = charged.neededResource->resourceType;
    // A built reserve decides alone, and the villagers are not added to it. For a cost of 40, a
    // reserve holding 30 refuses even if the villagers carry 50.
    if (const Reserve* reserve = BuiltReserve(type))
        return reserve->HasEnoughResource(charged.needAmount);
    const BuildingManager* manager = myBuildingManager.get();
    return manager && VillagersHasEnoughResource(manager->ports.villagers, type, charged.needAmount);
}

bool BuildingElement::StartCrafting() {
    BuildingManager* manager = myBuildingManager.get();
    if (!manager || manager->IsUnderCrafting() || !CanPayNextLevel())
        return false;
    // The price taken and the construction marked as under way are stored together, at once.
    const GameAction action(scene());
    if (manager->ports.cameraFocus)
        manager->ports.cameraFocus->ZoomFocusAction(transform(), static_cast<float>(kConstructionSeconds));
    // This has to come before the charge, because it sets underCrafting and
    // TryToSpendResourceToCraftBuilding takes nothing without that flag. Listeners of
    // OnBuildingStarted are told last, when the price is already gone.
    ShowConstructionUnderWay();
    TryToSpendResourceToCraftBuilding();
    manager->OnBuildingStarted.Invoke(*this);
    return true;
}

void BuildingElement::CompletePaidConstruction() {
    BuildingManager* manager = myBuildingManager.get();
    // The manager holds one current construction, so this waits for none to be running, and a site
    // already at its last level has nothing left to complete.
    if (!paidBeforeStart_ || !manager || manager->IsUnderCrafting() || IsMaxed())
        return;
    // Cleared first, so a second call cannot raise another level for the same payment. The saved
    // flag is set again just below, so a further stop during the wait still leaves the
    // construction marked as paid.
    paidBeforeStart_ = false;
    ShowConstructionUnderWay();
    // Nothing is charged this time, so the amount is 0 and the construction goes straight to the
    // state that follows a payment.
    resourceToUnload = 0;
    readyToBeCompleted = true;
    StartConstructionAnimation();
    if (BuildingElementCanvas* canvas = myBuildingElementCanvas.get())
        canvas->UpdateVisual();
}

// Puts the site into its working state for both a new and a resumed construction. Callers must
// have checked that the manager exists, as it is used here without a test.
void BuildingElement::ShowConstructionUnderWay() {
    BuildingManager* manager = myBuildingManager.get();
    EnablePhysicalPresence(true);
    if (engine::GameObject* site = unconstructedGameobject.get()) {
        // An earlier completion leaves the site look at scale 0 and hidden, so a later level has
        // to end any remaining shrink, activate it and restore full size.
        scene().tweens().Kill(*site);
        site->SetActive(true);
        site->transform().SetLocalScale(engine::Vec3(1.0f));
    }
    if (engine::GameObject* props = WorkObjectsVisual.get()) {
        props->SetActive(true);
        props->transform().SetLocalRotation(engine::kIdentityRotation);
    }

    manager->SetCurrentCraftingBuildingElement(this);
    // Set before SaveRecord so that the stored record says under construction; Init reads that
    // flag as proof of payment after a restart.
    underCrafting = true;
    SaveRecord();
    if (BuildingElementType() != BuildingElementTypeEnum::Fireplace) {
        if (engine::GameObject* marker = targetLocationObject.get())
            ShrinkAndHide(scene(), *marker, kMarkerSeconds);
    }
    if (BuildingElementCanvas* canvas = myBuildingElementCanvas.get()) {
        // The panel closes at every completion, so each construction opens it again.
        canvas->Display();
        const BuildingDataSO::BuildingLevelData& price = GetNeedBuildingLevelData();
        canvas->SetData(price.resourceCost, price.moneyReward);
    }
    RefreshCraftTab();
}

void BuildingElement::TryToSpendResourceToCraftBuilding() {
    if (!underCrafting)
        return;
    // The first unit is read without a check, which holds because StartCrafting gets here only
    // after CanPayNextLevel found a unit with a resource. The level has not changed since, so the
    // price is the same one.
    const ResourceNeedSet::UpgradeDataResourcesUnit& charged =
        GetNeedBuildingLevelData().resourceCost.resourcesNeeds.front();
    const ResourceTypeEnum type = charged.neededResource->resourceType;
    resourceToUnload = charged.needAmount;
    // Only the first unit of a price is charged; StartCrafting has checked it is held.
    if (Reserve* reserve = BuiltReserve(type)) {
        reserve->RemoveResource(type, resourceToUnload);
    } else if (BuildingManager* manager = myBuildingManager.get()) {
        RemoveResourcesOnVillagers(manager->ports.villagers, type, resourceToUnload);
    }
    readyToBeCompleted = true;
    StartConstructionAnimation();
    if (BuildingElementCanvas* canvas = myBuildingElementCanvas.get())
        canvas->UpdateVisual();
}

// Shows the paid badge and starts the timed part. It needs readyToBeCompleted, which is set only
// after the charge or by CompletePaidConstruction.
void BuildingElement::StartConstructionAnimation() {
    if (!readyToBeCompleted)
        return;
    if (BuildingElementCanvas* canvas = myBuildingElementCanvas.get())
        canvas->SetCompletedVisual();
    if (underCrafting)
        StartRoutine(ConstructionSequence());
}

engine::Routine BuildingElement::ConstructionSequence() {
    co_await engine::Wait(kConstructionSeconds);
    // The reward, the level, the chain's next request and what the listeners change with the new
    // level (a reserve's capacity, a house's villager) are one action.
    const GameAction action(scene());
    // Tracked before StopCrafting raises the level, so the reported level is the one being left: 0
    // for a first construction.
    if (StudioAnalytics::Instance)
        StudioAnalytics::Instance->TrackBuildingCraftingDoneByBuildingID(buildingID, currentLevel);
    StopCrafting();
    // Raised after StopCrafting, so listeners read the new level and find the construction over.
    onBuildingUpgrade.Invoke();
}

void BuildingElement::StopCrafting() {
    // Cleared before Upgrade saves the record, so the higher level is stored without the paid
    // flag. Were it still set, the next load would complete one more level without charge.
    underCrafting = false;
    readyToBeCompleted = false;
    if (myCollider)
        myCollider->SetEnabled(false);
    if (engine::GameObject* confetti = unlockConfettiParticleSystem.get()) {
        // The effect object stays active after a completion, so it is switched off first to let
        // activation replay it.
        confetti->SetActive(false);
        confetti->SetActive(true);
    }

    // Read before Upgrade, because under the level condition the price entry moves with the level:
    // building level 1 pays entry 0's reward, and after the raise entry 1 would be read.
    const int reward = GetMoneyRewardData();
    if (reward > 0) {
        if (MoneyManager::Instance)
            MoneyManager::Instance->AddMoney(reward, false, true);
        if (Bills::Instance)
            Bills::Instance->MoneyBurst(transform().position());
        if (FeedbackManager::Instance)
            FeedbackManager::Instance->MoneyFlyingToCounter(kRewardNotes,
                                                            transform().position() + kNotesLift);
    }
    Upgrade();

    BuildingManager* manager = myBuildingManager.get();
    // The delivery inventories are emptied and the current construction released before
    // BuildingDoneCallback, so listeners to the completion find both already reset.
    if (manager)
        manager->Clear();
    RefreshCraftTab();
    UpdateVisual(false);
    if (BuildingElementCanvas* canvas = myBuildingElementCanvas.get())
        canvas->Reset();
    if (manager)
        manager->BuildingDoneCallback(BuildingElementType(), index, currentLevel);
}

void BuildingElement::Upgrade() {
    // No upper bound is tested here; the level stays within LevelCount because StartCrafting and
    // CompletePaidConstruction both refuse a maxed site.
    ++currentLevel;
    SaveRecord();
    // The chain position is stored at once when it advances; the level must be too, or a game
    // closed between the two would skip a request without its building.
    SaveManager::Save(true);
}

void BuildingElement::CheckCraftingState() {
    if (underCrafting)
        StartCrafting();
}

void BuildingElement::RefreshCraftTab() const {
    const BuildingManager* manager = myBuildingManager.get();
    if (manager && manager->ports.craftTab)
        manager->ports.craftTab->UpdateVisual();
}

void BuildingElement::RefreshBuildButton() const {
    const BuildingManager* manager = BuildingManager::Current();
    if (manager && manager->ports.buildButton)
        manager->ports.buildButton->UpdateVisual();
}

}  // namespace game
