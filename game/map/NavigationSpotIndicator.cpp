/*
 * Turns the harvestables around the spot into counts, a time estimate, rim glows and a disc
 * colour, on every physics tick. Refresh drives it: it clears the last results, filters the
 * physics overlap by fire reach and remaining amount, then hides the canvases, shows a tool
 * warning or counts. Count marks objects through Glow, and ReleaseGlow must run after it, since it
 * fades those left unmarked. The engagedMaterials list carries over from one step to the next.
 */
#include "game/map/NavigationSpotIndicator.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/map/ToolsManager.h"

namespace game {

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get())
        target->SetActive(shown);
}

}  // namespace

// Zero hides the whole object, yet the text is still written, so no old count stays behind.
void NavigationSpotResourceCanvas::SetValue(int value) {
    gameObject().SetActive(value > 0);
    if (engine::Text* text = resourceCountText.get())
        text->SetText(std::to_string(value));
}

NavigationSpotIndicator* NavigationSpotIndicator::Instance = nullptr;

void NavigationSpotIndicator::OnCreate() {
    Instance = this;
    // The scale is the diameter, twice the reach: a radius of 2.5 gives 5. It is set once here, so
    // a later change of radius leaves the disc as it was.
    if (engine::GameObject* disc = spotRend.get())
        disc->transform().SetLocalScale(engine::Vec3(2.0f * radius));
}

void NavigationSpotIndicator::OnDestroy() {
    // A newer indicator may have taken over Instance; only the current holder clears it.
    if (Instance == this)
        Instance = nullptr;
}

// Without a map nothing counts as lit, so Refresh keeps no harvestables and the disc takes the
// out-of-area colour.
bool NavigationSpotIndicator::InFire(const engine::Vec3& position) {
    return MapManager::Instance && MapManager::Instance->InFireRadius(position);
}

// With no tools manager both tools count as available, so no warning appears.
bool NavigationSpotIndicator::HasTool(bool wood) const {
    const ToolsManager* tools = ToolsManager::Current();
    return !tools || (wood ? tools->HasAxeAvailable() : tools->HasPickaxeAvailable());
}

void NavigationSpotIndicator::PhysicsTick() {
    Refresh();
}

void NavigationSpotIndicator::Refresh() {
    selectedHarvestableObject.Reset();
    woodSum_ = stoneSum_ = estimate_ = 0;
    inReach_.clear();
    const std::size_t found = scene().physics().OverlapSphere(
        transform().position(), radius, resourceLayer, std::span<engine::Collider*>(checkColliderBuffer));
    // Counts raw colliders, including ones the filter below drops, so a non-zero value does not
    // mean there is anything to harvest.
    overlapCount = static_cast<int>(found);
    for (std::size_t i = 0; i < found; ++i) {
        engine::Collider* collider = checkColliderBuffer[i];
        HarvestableObject* harvestable = collider->GetComponent<HarvestableObject>();
        if (!harvestable)
            harvestable = collider->gameObject().GetComponentInChildren<HarvestableObject>();
        if (harvestable && InFire(harvestable->transform().position()) && harvestable->CurrentAmount() > 0)
            inReach_.emplace_back(harvestable, collider);
    }
    if (inReach_.empty()) {
        HideAll();
    } else if (ShowToolWarning(*inReach_.front().first)) {
        return;  // no glow and no recolouring while a tool is missing
    } else {
        Count(inReach_);
    }
    ReleaseGlow();
    UpdateTargetColor();
}

void NavigationSpotIndicator::HideAll() {
    SetShown(axeToolWarningCanvas, false);
    SetShown(pickaxeToolWarningCanvas, false);
    SetShown(resourceInfoCanvas, false);
}

// Only the first harvestable decides: if it is a tree and no axe is available, stones nearby go
// uncounted too, and the sums stay at the zero Refresh gave them.
bool NavigationSpotIndicator::ShowToolWarning(const HarvestableObject& first) {
    const bool wood = first.ResourceType() == ResourceTypeEnum::Wood;
    if (!HasTool(wood)) {
        SetShown(wood ? axeToolWarningCanvas : pickaxeToolWarningCanvas, true);
        SetShown(wood ? pickaxeToolWarningCanvas : axeToolWarningCanvas, false);
        SetShown(resourceInfoCanvas, false);
        return true;
    }
    SetShown(axeToolWarningCanvas, false);
    SetShown(pickaxeToolWarningCanvas, false);
    SetShown(resourceInfoCanvas, true);
    return false;
}

void NavigationSpotIndicator::Count(
    const std::vector<std::pair<HarvestableObject*, engine::Collider*>>& inReach) {
    const SpotVillagerPort* villager = currentVillager.get();
    // Sums whole seconds per object, then adds the walk and rounds up. With 1.5 seconds a stroke,
    // 5 units and one villager already there, 7.5 is cut to 7 and shared by two as 3; a walk of
    // 2.2 makes 5.2, shown as 6s. Without a villager the estimate is 0.
    int seconds = 0;
    for (const auto& [harvestable, collider] : inReach) {
        // Overwritten on each pass, so the last harvestable ends up selected.
        selectedHarvestableObject = engine::Handle<HarvestableObject>(*harvestable);
        const int amount = harvestable->CurrentAmount();
        (harvestable->ResourceType() == ResourceTypeEnum::Wood ? woodSum_ : stoneSum_) += amount;
        const float stroke = villager ? villager->StrokeSeconds(*harvestable) : 0.0f;
        const int work = static_cast<int>(stroke * static_cast<float>(amount));
        // The dragged villager joins those already harvesting it.
        const int harvesters = std::max(harvestable->GetVillagerCount() + 1, 1);
        seconds += work / harvesters;
        Glow(*harvestable);
    }
    const float walk = villager ? villager->WalkingSeconds(transform().position()) : 0.0f;
    estimate_ = static_cast<int>(std::ceil(static_cast<float>(seconds) + walk));
    if (engine::Text* timer = timerCountText.get())
        timer->SetText(std::to_string(estimate_) + "s");
    if (NavigationSpotResourceCanvas* wood = woodCanvas.get())
        wood->SetValue(woodSum_);
    if (NavigationSpotResourceCanvas* stone = stoneCanvas.get())
        stone->SetValue(stoneSum_);
}

void NavigationSpotIndicator::Glow(HarvestableObject& harvestable) {
    // An object already glowing is only marked as still in reach, so its rim is not started again
    // every tick.
    auto engaged =
        std::find_if(engagedMaterials.begin(), engagedMaterials.end(),
                     [&harvestable](const auto& entry) { return entry.first.get() == &harvestable; });
    if (engaged != engagedMaterials.end()) {
        engaged->second = true;
        return;
    }
    harvestable.GlowRim(kRimGlow, kGlowInSeconds);
    engagedMaterials.emplace_back(engine::Handle<HarvestableObject>(harvestable), true);
}

void NavigationSpotIndicator::ReleaseGlow() {
    // Walks backwards so that erasing an entry shifts only those already visited. A set flag is
    // cleared for the next step; an entry found unset was not counted this time and fades out.
    for (std::size_t i = engagedMaterials.size(); i-- > 0;) {
        auto& [harvestable, stillInReach] = engagedMaterials[i];
        if (stillInReach) {
            stillInReach = false;
            continue;
        }
        if (HarvestableObject* fading = harvestable.get())
            fading->GlowRim(0.0f, kGlowOutSeconds);
        engagedMaterials.erase(engagedMaterials.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NavigationSpotIndicator::OnDisable() {
    for (auto& [harvestable, stillInReach] : engagedMaterials) {
        if (HarvestableObject* fading = harvestable.get())
            fading->GlowRim(0.0f, kGlowOutSeconds);
    }
    engagedMaterials.clear();
}

void NavigationSpotIndicator::UpdateTargetColor() {
    engine::MeshRenderer* spot = targetSpotRenderer.get();
    if (!spot)
        return;
    const HarvestableObject* selected = selectedHarvestableObject.get();
    if (!InFire(transform().position()))
        spot->color = target_OutOfArea_Color;
    else if (overlapCount > 0 && selected)
        spot->color =
            InFire(selected->transform().position()) ? target_Selected_Color : target_OutOfArea_Color;
    else
        spot->color = target_Nothing_Color;
}

}  // namespace game
