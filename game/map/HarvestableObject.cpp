/*
 * Runs a harvestable from set-up through hits to depletion. SetInformation must come before
 * SetData, because SetData copies the initial amount and then lets a saved record replace it. Each
 * hit passes through HarvestResource, which lowers the amount, refreshes the stage, releases the
 * villagers when nothing is left, updates the canvas and stores the record. Links, pose and tweens
 * live in a Motion block created on first use, so the readers treat its absence as nobody linked
 * and a model at rest.
 */
#include "game/map/HarvestableObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/map/DroppingCollectibleManager.h"
#include "game/map/HarvestingCanvas.h"
#include "game/map/HarvestingCanvasPool.h"
#include "game/map/MapAreaStructure.h"
#include "game/map/MapManager.h"
#include "game/persistence/SaveManager.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

// The model's answer to a hit: a squash down and back, and a short shake.
constexpr float kHitSquashScale = 0.9f;
constexpr double kHitDuration = 0.2;
constexpr float kHitShakeStrength = 10.0f;  ///< degrees on every axis
constexpr int kHitShakeVibrato = 10;
constexpr float kHitShakeRandomness = 90.0f;

// A stroke's hit lands at this point of the villager's animation; the canvas fills up to it.
constexpr float kHitPoint = 0.4f;

}  // namespace

void HarvestableObject::OnCreate() {
    // Off until the whole map stands, so the walkable area is not recomputed for every tree placed.
    SetObstacle(false);
}

void HarvestableObject::OnDestroy() {
    // A borrowed canvas goes back to its pool, or it would stay lent to an object that no longer
    // exists. A canvas without a pool is left alone.
    if (HarvestingCanvas* canvas = ShownCanvas(); canvas && canvas->pool())
        canvas->pool()->GiveBack(*canvas);
    LeaveMap();
}

void HarvestableObject::SetInformation(const MapAreaStructure& area, MapManager& map) {
    if (harvestableObjectType == HarvestableObjectTypeEnum::Tree) {
        initialAmount = area.resourcePerTree;
        harvestingTime = area.harvestingTimeTree;
    }
    // Must run while map_ still points to the previous map, since the token belongs to that map's
    // event.
    LeaveMap();
    map_ = engine::Handle<MapManager>(map);
    generationToken_ = map.OnGenerationCompleted.Subscribe([this] { ActiveNavigationObstacle(); });
}

void HarvestableObject::SetData(int worldIndex, int areaIndex, int index) {
    _worldIndex = worldIndex;
    _areaIndex = areaIndex;
    _index = index;
    _currentAmount = initialAmount;
    visualStages.shown = -1;
    LoadState();
    if (HarvestingCanvas* canvas = ShownCanvas(); canvas && resourceData) {
        canvas->SetIcon(resourceData->resourceIcon);
    }
    const engine::Vec3 at = transform().position();
    // Both looks stand at the same point, so the differing names are what give them separate
    // random delays.
    snowMapElementSetter.Seed("SnowLook", at);
    groundMapElementSetter.Seed("GroundLook", at);
    for (DynamicMapElementLook* look : {&snowMapElementSetter, &groundMapElementSetter})
        look->UpdateVisual(true, at, MapManager::Instance, *this, scene().tweens());
}

const ModelPose HarvestableObject::kRestPose{};

HarvestableObject::Motion& HarvestableObject::motion() {
    // Once made, the block is kept until the object dies, so tween callbacks can read motion_
    // without a check.
    if (!motion_)
        motion_ = std::make_unique<Motion>();
    return *motion_;
}

void HarvestableObject::GlowRim(float to, double seconds) {
    Motion& moving = motion();
    // The old tween is stopped so that two do not write the strength together; the new one starts
    // from the value reached so far.
    moving.rim.Kill();
    moving.rim = scene().tweens().Property<float>(
        [this] { return motion_->rimStrength; }, [this](const float& value) { motion_->rimStrength = value; },
        to, seconds, this);
}

void HarvestableObject::UpdateMapElements() {
    const engine::Vec3 at = transform().position();
    for (DynamicMapElementLook* look : {&snowMapElementSetter, &groundMapElementSetter})
        look->UpdateVisual(false, at, MapManager::Instance, *this, scene().tweens());
}

void HarvestableObject::LoadState() {
    SaveManager* saves = SaveManager::Instance;
    // The four keys together identify the record, so the indices have to be set before this runs.
    HarvestableData* stored =
        saves ? saves->GetHarvestableData(harvestableObjectType, _worldIndex, _areaIndex, _index) : nullptr;
    if (stored) {
        // A record from a version whose object held more would point past the last stage.
        stored->amountOfResourceLeft =
            std::clamp(stored->amountOfResourceLeft, 0, std::max(initialAmount, 0));
        _currentAmount = stored->amountOfResourceLeft;
    } else {
        // No record means untouched: the first hit files one. A record for every standing tree
        // would make the document of a large map longer than the reader takes back.
        _currentAmount = initialAmount;
    }
    UpdateVisualStage();
}

void HarvestableObject::SaveState() {
    StoreState(true);
}

void HarvestableObject::StoreState(bool save) {
    SaveManager::AddOrUpdateHarvestableData(objectData(), save);
}

void HarvestableObject::ActiveNavigationObstacle() {
    // An object loaded as already empty must not start blocking paths. Leaving the map afterwards
    // makes this a one-time response.
    if (_currentAmount > 0)
        SetObstacle(true);
    LeaveMap();
}

void HarvestableObject::UpdateVisualStage() {
    // Reached both when the last unit is taken and when an emptied object is loaded, so both end
    // up without stage, obstacle or collider.
    if (_currentAmount < 1) {
        visualStages.shown = -1;
        SetObstacle(false);
        if (engine::Collider* collider = myCollider.get())
            collider->SetEnabled(false);
        return;
    }
    if (visualStages.empty())
        return;
    const int last = visualStages.count - 1;
    // Spreads the amount over the stage indices. With 4 stages and 3 of 10 units left, 0.3 * 3 =
    // 0.9 rounds to stage 1; a full object gives 3, the last stage.
    const float r =
        static_cast<float>(_currentAmount) / static_cast<float>(initialAmount) * static_cast<float>(last);
    // The default rounding mode sends halves to the even neighbour: 1.5 shows stage 2, 0.5 stage 0.
    currentStageInd_ = std::clamp(static_cast<int>(std::nearbyint(r)), 0, last);
    visualStages.shown = currentStageInd_;
}

int HarvestableObject::HarvestResource(engine::Transform& hitFrom, int amount) {
    // Returning here also keeps depletion from being raised twice for one object.
    if (_currentAmount <= 0)
        return 0;
    // A negative amount would add units; as zero it still counts as a hit but takes nothing.
    amount = std::max(amount, 0);
    // Played ahead of the player (time away): the same harvest with nothing to watch, and the
    // record kept in the document for the catch-up to write once at its end.
    const bool watched = !scene().fastForwarding();
    if (watched)
        PlayHitFeedback();
    // Listeners run before the subtraction, so CurrentAmount() still gives them the amount before
    // this hit.
    if (MapManager* map = map_.get())
        map->OnHarvestHit.Invoke(*this);
    const int before = _currentAmount;
    _currentAmount = std::max(0, before - amount);
    UpdateVisualStage();
    if (_currentAmount == 0) {
        // Comes before the canvas update so that villagers who unlink in response are no longer
        // counted there.
        Deplete();
        // Now and then an emptied object throws a bag of money at the villager's feet.
        DroppingCollectibleManager* drops = DroppingCollectibleManager::Instance;
        if (drops && watched)
            drops->SpawnBagGold(ResourceType(), transform().position(), hitFrom.forward());
    }
    HarvestingCanvasStateUpdate();

    // Limited to what was there: a hit of 5 on 3 remaining units leaves 0 and reports 3.
    const int taken = std::min(amount, before);
    // Resolved again because the listeners called since the first lookup may have changed what is
    // alive.
    MapManager* map = map_.get();
    if (taken > 0 && map && map->harvestFeedback && watched) {
        const engine::Vec3 at = transform().position() + engine::Vec3(0.0f, resourceUnitSpawnHeight, 0.0f);
        map->harvestFeedback->ResourceItemHarvestFeedback(ResourceType(), taken, at);
        map->harvestFeedback->ResourceUnitHarvestFeedback(ResourceType(), taken, hitFrom, at);
    }
    // Stored after the amount has changed, even for a hit that took nothing.
    StoreState(watched);
    return taken;
}

void HarvestableObject::PlayHitFeedback() {
    engine::TweenManager& tweens = scene().tweens();
    Motion& moving = motion();
    // Both tweens are stopped and the pose reset before new ones start. Otherwise a quick second
    // hit would begin from a half-squashed, tilted model and return to that instead of to rest.
    moving.squash.Kill();
    moving.shake.Kill();
    moving.pose = ModelPose{};
    moving.squash =
        tweens
            .Property<engine::Vec3>([this] { return motion_->pose.localScale; },
                                    [this](const engine::Vec3& scale) { motion_->pose.localScale = scale; },
                                    engine::Vec3(kHitSquashScale), kHitDuration, this)
            .SetEase(engine::Ease::InQuint)
            .SetLoops(2, engine::LoopType::Yoyo);
    moving.shake = tweens.ShakeRotation(
        [this] { return motion_->pose.localRotation; },
        [this](const engine::Quat& turn) { motion_->pose.localRotation = glm::normalize(turn); },
        kHitDuration, engine::Vec3(kHitShakeStrength), kHitShakeVibrato, kHitShakeRandomness, true, this);
    if (harvestParticle)
        harvestParticle->PlayAt(transform().position());
}

void HarvestableObject::Deplete() {
    // The event and the analytics go out while the villagers are still linked; unlinking comes
    // last.
    RaiseHarvested();
    if (StudioAnalytics* analytics = StudioAnalytics::Instance)
        analytics->TrackHarvestedObject(harvestableObjectType);
    OutOfResourceCallback();
}

void HarvestableObject::RaiseHarvested() const {
    if (!World::Current)
        return;
    if (HeartholdWorldInstance* registry = World::Current->heartholdWorldInstance()) {
        registry->OnHarvested.Invoke(harvestableObjectType, static_cast<int>(harvestableObjectType));
    }
}

void HarvestableObject::DebugHarvested() {
    RaiseHarvested();
}

void HarvestableObject::OutOfResourceCallback() {
    // Without the block no villager was ever linked.
    if (!motion_)
        return;
    // Each villager answers by unlinking, which shrinks the list: walk a copy.
    const std::vector<PortHandle<HarvestingVillager>> linked = motion_->_villagerHarvestingSystemsLinked;
    for (const PortHandle<HarvestingVillager>& villager : linked) {
        // Checked for each entry, because one villager's answer may affect another that is still
        // in the copy.
        if (HarvestingVillager* live = villager.get())
            live->HarvestableObjectUnlink(*this);
    }
}

void HarvestableObject::AddVillagerLink(HarvestingVillager& villager) {
    ForgetGoneVillagers();
    motion()._villagerHarvestingSystemsLinked.emplace_back(&villager);
    // A new link alone may not bring up a canvas: the update counts only villagers already
    // harvesting.
    HarvestingCanvasStateUpdate();
}

void HarvestableObject::RemoveVillagerLink(HarvestingVillager& villager) {
    ForgetGoneVillagers();
    if (motion_) {
        auto& links = motion_->_villagerHarvestingSystemsLinked;
        const auto found = std::find_if(links.begin(), links.end(),
                                        [&villager](const auto& link) { return link.Is(&villager); });
        // Erases the first match only, in keeping with links that may be held twice. An unknown
        // villager leaves the list as it was.
        if (found != links.end())
            links.erase(found);
    }
    HarvestingCanvasStateUpdate();
}

void HarvestableObject::ForgetGoneVillagers() {
    if (motion_)
        std::erase_if(motion_->_villagerHarvestingSystemsLinked, [](const auto& link) { return !link; });
}

int HarvestableObject::GetVillagerCount() const {
    if (!motion_)
        return 0;
    int count = 0;
    for (const PortHandle<HarvestingVillager>& villager : motion_->_villagerHarvestingSystemsLinked) {
        // A link is not enough: a villager who is linked but not yet harvesting this object is
        // left out. IsFree, by contrast, is false as soon as any live link exists.
        if (const HarvestingVillager* live = villager.get(); live && live->IsThisObjectBeingHarvested(*this))
            ++count;
    }
    return count;
}

bool HarvestableObject::IsFree() const {
    return !motion_ || std::none_of(motion_->_villagerHarvestingSystemsLinked.begin(),
                                    motion_->_villagerHarvestingSystemsLinked.end(),
                                    [](const auto& link) { return static_cast<bool>(link); });
}

HarvestingCanvas* HarvestableObject::ShownCanvas(bool lend) {
    HarvestingCanvas* canvas = MyHarvestingCanvas.get();
    // The handle can still be valid while the canvas serves another object, so ownership is asked
    // of the canvas itself. Without this, progress would be drawn over the wrong harvestable.
    if (canvas && !canvas->IsShownFor(*this)) {
        // Its pool has taken it back and may have lent it on.
        MyHarvestingCanvas.Reset();
        canvas = nullptr;
    }
    if (canvas || !lend)
        return canvas;
    MapManager* map = map_.get();
    HarvestingCanvasPool* pool = map ? map->harvestingCanvasPool.get() : nullptr;
    // Without a map or a pool the result is null and the handle is emptied, so callers must check
    // what they get.
    canvas = pool ? pool->Lend(*this, harvestingCanvasHeight) : nullptr;
    MyHarvestingCanvas = engine::Handle<HarvestingCanvas>(canvas);
    return canvas;
}

void HarvestableObject::HarvestingCanvasStateUpdate() {
    const bool harvested = GetVillagerCount() > 0;
    // Borrows only while someone is harvesting. When nobody is, a canvas already shown is told so,
    // but none is fetched just to be hidden.
    if (HarvestingCanvas* canvas = ShownCanvas(harvested))
        canvas->SetHarvestingCanvasState(harvested);
}

void HarvestableObject::HarvestingCanvasHitEffect() {
    if (HarvestingCanvas* canvas = ShownCanvas())
        canvas->HitEffect();
}

void HarvestableObject::UpdateHarvestingCanvas(float progress) {
    // Filling up to the hit, then starting again right after it.
    const float target = progress < kHitPoint ? (1.0f - kHitPoint) + progress : progress - kHitPoint;
    if (HarvestingCanvas* canvas = ShownCanvas())
        canvas->UpdateHarvestingCanvas(1.0f - target);
}

void HarvestableObject::SetObstacle(bool on) {
    if (engine::Component* obstacle = myNavigationObstacle.get())
        obstacle->SetEnabled(on);
}

void HarvestableObject::LeaveMap() {
    // The zero token marks that no subscription is held, so repeated calls are harmless. map_
    // itself is kept, because hits and canvas loans still need it.
    if (MapManager* map = map_.get(); map && generationToken_ != 0)
        map->OnGenerationCompleted.Unsubscribe(generationToken_);
    generationToken_ = 0;
}

}  // namespace game
