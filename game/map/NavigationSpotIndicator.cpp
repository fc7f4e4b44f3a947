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

void TweenRim(engine::TweenManager& tweens, engine::MeshRenderer& renderer, float to, double seconds) {
    tweens.Kill(renderer);
    const engine::Handle<engine::MeshRenderer> target(renderer);
    tweens.Property<float>([target] { return target ? target->rimStrength : 0.0f; },
                           [target](const float& value) {
                               if (engine::MeshRenderer* glowing = target.get())
                                   glowing->rimStrength = value;
                           },
                           to, seconds, &renderer);
}

}  // namespace

void NavigationSpotResourceCanvas::SetValue(int value) {
    gameObject().SetActive(value > 0);
    if (engine::Text* text = resourceCountText.get())
        text->SetText(std::to_string(value));
}

NavigationSpotIndicator* NavigationSpotIndicator::Instance = nullptr;

void NavigationSpotIndicator::OnCreate() {
    Instance = this;
    if (engine::GameObject* disc = spotRend.get())
        disc->transform().SetLocalScale(engine::Vec3(2.0f * radius));
}

void NavigationSpotIndicator::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

bool NavigationSpotIndicator::InFire(const engine::Vec3& position) {
    return MapManager::Instance && MapManager::Instance->InFireRadius(position);
}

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
    int seconds = 0;
    for (const auto& [harvestable, collider] : inReach) {
        selectedHarvestableObject = engine::Handle<HarvestableObject>(*harvestable);
        const int amount = harvestable->CurrentAmount();
        (harvestable->ResourceType() == ResourceTypeEnum::Wood ? woodSum_ : stoneSum_) += amount;
        const float stroke = villager ? villager->StrokeSeconds(*harvestable) : 0.0f;
        const int work = static_cast<int>(stroke * static_cast<float>(amount));
        // The dragged villager joins those already harvesting it.
        const int harvesters = std::max(harvestable->GetVillagerCount() + 1, 1);
        seconds += work / harvesters;
        Glow(*collider);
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

void NavigationSpotIndicator::Glow(engine::Collider& collider) {
    for (engine::MeshRenderer* renderer :
         collider.gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        auto engaged = std::find_if(engagedMaterials.begin(), engagedMaterials.end(),
                                    [renderer](const auto& entry) { return entry.first.get() == renderer; });
        if (engaged == engagedMaterials.end()) {
            renderer->rimStrength = 0.0f;
            TweenRim(scene().tweens(), *renderer, kRimGlow, kGlowInSeconds);
            engagedMaterials.emplace_back(engine::Handle<engine::MeshRenderer>(*renderer), true);
        } else {
            engaged->second = true;
        }
    }
}

void NavigationSpotIndicator::ReleaseGlow() {
    for (std::size_t i = engagedMaterials.size(); i-- > 0;) {
        auto& [renderer, stillInReach] = engagedMaterials[i];
        if (stillInReach) {
            stillInReach = false;
            continue;
        }
        if (engine::MeshRenderer* fading = renderer.get())
            FadeGlow(*fading);
        engagedMaterials.erase(engagedMaterials.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NavigationSpotIndicator::FadeGlow(engine::MeshRenderer& renderer) {
    TweenRim(scene().tweens(), renderer, 0.0f, kGlowOutSeconds);
}

void NavigationSpotIndicator::OnDisable() {
    for (auto& [renderer, stillInReach] : engagedMaterials) {
        if (engine::MeshRenderer* fading = renderer.get())
            FadeGlow(*fading);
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
