/*
 * Runs the build button: shows the current building request, how much of its price is in hand and
 * its reward, and turns a click into a construction. WorldAwake picks the world's building manager
 * and subscribes to it; WorldBegin and each completion call UpdateRequest, which loads the
 * request, lets SetData read its price and ends in UpdateVisual, where the count decides between
 * locked and unlocked. ClickButton counts again, then either shows what is lacking or starts the
 * construction. buildingInProgression_ blocks further clicks until the completion event clears it.
 */
#include "game/buildings/BigButtonSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/GlobalParameters.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonHolding.h"
#include "game/buildings/BuildingElement.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceDataInventorySO.h"

namespace game {

namespace {

const engine::Vec2 kRewardRest{0.0f, 70.0f};
const engine::Vec2 kRewardBuilding{0.0f, 55.0f};
constexpr double kRewardMoveSeconds = 0.2;
constexpr double kBackgroundFadeSeconds = 0.6;
constexpr double kPlaceholderResetSeconds = 0.1;
constexpr double kFlashSeconds = 0.15;
// Each loop is one way of a yoyo, so the count has to stay even for the colour to end on white;
// four loops of 0.15 s make a flash of 0.6 s.
constexpr int kFlashLoops = 4;  ///< red, white, red, white
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kMissingRed{1.0f, 0.39999998f, 0.39999998f, 1.0f};
constexpr double kMissingShownSeconds = 1.6;
constexpr double kShakeSeconds = 0.45;
constexpr float kShakeStrength = 22.0f;  ///< interface units, sideways: a head shaken "no"
constexpr int kShakeVibrato = 24;

// The money amount appears only in the default case: 25 gives "+25" and the coin sprite, while a
// house or a reserve shows its fixed text whatever its level pays.
std::string RewardText(BuildingElementTypeEnum kind, int money) {
    switch (kind) {
        case BuildingElementTypeEnum::WoodReserve:
            return "Wood Reserve";
        case BuildingElementTypeEnum::StoneReserve:
            return "Stone Reserve";
        case BuildingElementTypeEnum::Fireplace:
            return "Increase Area";
        case BuildingElementTypeEnum::House:
            return "+1 <sprite name=\"Villager\">";
        default:
            return "+" + std::to_string(money) + " <sprite name=\"Coin\">";
    }
}

}  // namespace

void BigButtonSystem::OnCreate() {
    ClaimInstance();
    WorldBehaviour::OnCreate();
    ShowBuildingFace(false);
}

void BigButtonSystem::OnDestroy() {
    WorldBehaviour::OnDestroy();
    // The subscribed callback captures this, so it must not outlive the button. The handle yields
    // null if the manager went first.
    if (BuildingManager* manager = watchedManager_.get())
        manager->OnBuildingCompleted.Unsubscribe(completedToken_);
    ReleaseInstance();
}

void BigButtonSystem::WorldAwake(World& world) {
    // The token belongs to the previous manager, so it has to be used there before the new
    // subscription overwrites it.
    if (BuildingManager* previous = watchedManager_.get())
        previous->OnBuildingCompleted.Unsubscribe(completedToken_);
    // Emptied before the lookup: in a world without a building manager the handle stays null, and
    // AllRequestsDone then reports true.
    watchedManager_.Reset();
    HeartholdWorldInstance* registry = world.heartholdWorldInstance();
    BuildingManager* manager = registry ? registry->buildingManager() : nullptr;
    if (!manager)
        return;
    watchedManager_ = engine::Handle<BuildingManager>(manager);
    manager->ports.buildButton = this;
    completedToken_ =
        manager->OnBuildingCompleted.Subscribe([this](BuildingElementTypeEnum kind, int index, int level) {
            BuildingCompletedCallback(kind, index, level);
        });
    // A construction left running in the previous world can no longer report here, since its
    // manager was unsubscribed above. Without this reset the flag would go on swallowing clicks.
    buildingInProgression_ = false;
    ShowBuildingFace(false);
}

void BigButtonSystem::WorldBegin(World&) {
    UpdateRequest();
}

// No manager counts as done, so callers that get false may use watchedManager_ without a check.
// With three requests, indices 0 to 2 are open and 3 is done.
bool BigButtonSystem::AllRequestsDone() const {
    const BuildingManager* manager = watchedManager_.get();
    return !manager || manager->CurrentRequestIndex() >= static_cast<int>(manager->requests.size());
}

bool BigButtonSystem::IsFirstRequest() const {
    const BuildingManager* manager = watchedManager_.get();
    return manager && manager->CurrentRequestIndex() == 0;
}

void BigButtonSystem::UpdateRequest() {
    if (AllRequestsDone()) {
        // Dropping the request leaves no element to build, so ClickButton returns at its first
        // check.
        currentRequest_ = {};
        UpdateButtonSprite(false);
        if (engine::Text* text = resourceNeedText.get())
            text->SetText(kCompletedText);
        if (engine::RectTransform* reward = rewardParentTransform.get())
            reward->gameObject().SetActive(false);
        UpdateVisual();
        return;
    }
    currentRequest_ = watchedManager_->GetCurrentBuildingRequest();
    BuildingElement* element = currentRequest_.BuildingElement.get();
    if (!element)
        return;
    element->SetAsNextBuilding();
    // Has to come before UpdateVisual, which compares the stock with the needCount and
    // resourceType set here.
    SetData(element->GetNeedBuildingLevelData());
    const std::string icon = element->buildingData ? element->buildingData->buildingIcon : std::string();
    for (const auto& image : buildingIconImages) {
        if (image)
            image->sprite = icon;
    }
    UpdateVisual();
}

void BigButtonSystem::SetData(const BuildingDataSO::BuildingLevelData& price) {
    const auto& units = price.resourceCost.resourcesNeeds;
    // Only the first resource of the price is read; the count on the button and the first check in
    // ClickButton both rest on it.
    if (!units.empty()) {
        neededResource_ = units.front().neededResource;
        resourceType = neededResource_ ? neededResource_->resourceType : ResourceTypeEnum::Wood;
        needCount = units.front().needAmount;
    }
    const std::string icon = neededResource_ ? neededResource_->resourceIcon : std::string();
    for (const auto& image : resourceIconImages) {
        if (image)
            image->sprite = icon;
    }
    if (engine::RectTransform* reward = rewardParentTransform.get()) {
        reward->gameObject().SetActive(true);
        // Puts the reward back at its resting place, from which the previous construction's tween
        // moved it.
        reward->anchoredPosition = kRewardRest;
    }
    const BuildingElement* element = currentRequest_.BuildingElement.get();
    if (engine::Text* text = rewardText.get(); text && element && element->buildingData) {
        text->SetText(RewardText(element->buildingData->buildingElementTypeEnum, price.moneyReward));
    }
}

int BigButtonSystem::GetInventoriesCount() const {
    return AvailableOf(resourceType);
}

int BigButtonSystem::AvailableOf(ResourceTypeEnum type) const {
    const World* world = World::Current;
    const HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    const ReservesManager* reserves = registry ? registry->reservesManager() : nullptr;
    // Once a reserve of this type is built, its stock is the whole answer and carried loads are
    // not added: with 12 in the reserve and 5 carried the result is 12, and before the reserve is
    // built it comes from the inventories below.
    if (const Reserve* reserve = reserves ? reserves->GetReserveByType(type) : nullptr;
        reserve && reserve->HasBeenBuilt()) {
        return reserve->GetResourceCount();
    }
    int sum = 0;
    for (const ResourceDataInventorySO* inventory : woodDataInventorySos)
        sum += inventory->GetInventoryCount();
    // Without a list of its own the button counts what the villagers carry, as the build chain does
    // when it takes the price from them: every villager has inventories of its own.
    if (woodDataInventorySos.empty()) {
        const BuildingManager* buildings = watchedManager_.get();
        if (const VillagerInventoriesPort* villagers = buildings ? buildings->ports.villagers : nullptr) {
            for (const ResourceDataInventorySO* inventory : villagers->VillagerInventories(type)) {
                sum += inventory->GetInventoryCount();
            }
        }
    }
    return sum;
}

void BigButtonSystem::UpdateVisual() {
    const bool done = !hasRequest() || AllRequestsDone();
    for (const auto& image : resourceIconImages) {
        if (image)
            image->SetEnabled(!done);  // "COMPLETED" is a count of nothing
    }
    if (done) {
        if (engine::GameObject* idle = buttonAvailableIdleParticle.get())
            idle->SetActive(false);
        UpdateButtonSprite(false);
        if (engine::Text* text = resourceNeedText.get())
            text->SetText(kCompletedText);
        return;
    }
    const int available = GetInventoriesCount();
    if (engine::Text* text = resourceNeedText.get()) {
        // Only the displayed number is clamped at zero; the comparison below uses the count as it
        // came.
        text->SetText(std::to_string(std::max(available, 0)) + "/" + std::to_string(needCount));
    }
    // Reaching the price exactly is enough: with a need of 10, a count of 9 stays locked and 10
    // unlocks.
    if (available < needCount) {
        if (engine::GameObject* idle = buttonAvailableIdleParticle.get())
            idle->SetActive(false);
        UpdateButtonSprite(false);
        return;
    }
    // The tapping hand belongs to the first request only, and shows once it can be paid and is not
    // yet being built.
    if (IsFirstRequest() && onboardingHand) {
        if (buildingInProgression_) {
            onboardingHand->Hide();
        } else {
            if (engine::GameObject* target = onboardingHandTarget.get()) {
                onboardingHand->SetPosition(target->transform().position());
            }
            onboardingHand->ShowTap();
        }
    }
    if (engine::GameObject* idle = buttonAvailableIdleParticle.get())
        idle->SetActive(true);
    UpdateButtonSprite(true);
}

void BigButtonSystem::UpdateButtonSprite(bool unlock) {
    BigButtonHolding* holding = bigButtonHolding.get();
    if (!holding)
        return;
    holding->upButtonSprite =
        unlock ? buttonUnlockAvailableNotPressedSprite : buttonUnlockNotAvailableNotPressedSprite;
    holding->downButtonSprite =
        unlock ? buttonUnlockAvailablePressedSprite : buttonUnlockNotAvailablePressedSprite;
    // Applies the new pair at once, choosing by whether the button is held, so a button that
    // unlocks under the finger changes without waiting for the next press.
    holding->SetSpriteButton();
}

void BigButtonSystem::ClickButton() {
    BuildingElement* element = currentRequest_.BuildingElement.get();
    if (!element || buildingInProgression_)
        return;
    if (GetInventoriesCount() < needCount) {
        FlashMissingResource();
        ShowWhatIsMissing();
        Shake();
        return;
    }
    // The element checks the price again and refuses a construction it cannot pay: the button
    // never hands out a building for free.
    if (!element->CanPayNextLevel()) {
        FlashMissingResource();
        return;
    }
    if (IsFirstRequest() && onboardingHand)
        onboardingHand->Hide();
    // Set ahead of StartCrafting, and taken back below if the element refuses.
    buildingInProgression_ = true;
    ShowBuildingFace(true);

    engine::TweenManager& tweens = scene().tweens();
    if (engine::GameObject* idle = buttonAvailableIdleParticle.get())
        idle->SetActive(false);
    if (engine::GameObject* clicked = buttonAvailableClickedParticle.get()) {
        // Switched off and on again so that an effect still active from the last click is
        // activated anew.
        clicked->SetActive(false);
        clicked->SetActive(true);
    }
    if (engine::Image* flash = onClickBackgroundEffectImage.get()) {
        // Two fades would otherwise write the same alpha. The setter holds a handle rather than a
        // pointer, so an image destroyed during the fade is skipped.
        flashTween_.Kill();
        flash->color.a = 1.0f;
        const engine::Handle<engine::Image> target(flash);
        flashTween_ = tweens
                          .To<float>(
                              1.0f, 0.0f, kBackgroundFadeSeconds,
                              [target](const float& alpha) {
                                  if (target)
                                      target->color.a = alpha;
                              },
                              flash)
                          .SetEase(engine::Ease::OutQuad);
    }
    // The fill, the reward's move and the colour reset come after this call, so a refused
    // construction starts none of them and only the face has to be switched back.
    if (!element->StartCrafting()) {
        buildingInProgression_ = false;
        ShowBuildingFace(false);
        return;
    }
    if (engine::Image* fill = fillImage.get()) {
        fillTween_.Kill();
        fill->fillAmount = 0.0f;
        const engine::Handle<engine::Image> target(fill);
        fillTween_ = tweens
                         .To<float>(
                             0.0f, 1.0f, kFillSeconds,
                             [target](const float& amount) {
                                 if (target)
                                     target->fillAmount = amount;
                             },
                             fill)
                         .SetEase(engine::Ease::Linear);
    }
    if (engine::RectTransform* reward = rewardParentTransform.get()) {
        const engine::Handle<engine::RectTransform> target(reward);
        tweens.To<engine::Vec2>(
            reward->anchoredPosition, kRewardBuilding, kRewardMoveSeconds,
            [target](const engine::Vec2& at) {
                if (target)
                    target->anchoredPosition = at;
            },
            reward);
    }
    // The next lines cut short a flash that may still be running, so the flag is cleared here
    // rather than left to that flash's OnComplete; if it stayed set, later flashes would be
    // refused.
    onMissingResourceAnimation_ = false;
    placeholderTween_.Kill();
    placeholderTween_ = tweens.Property<engine::Color>(
        [this] { return PlaceholderColor(); }, [this](const engine::Color& c) { SetPlaceholderColor(c); },
        kWhite, kPlaceholderResetSeconds, this);
}

void BigButtonSystem::FlashMissingResource() {
    // Presses during a flash let it run on instead of starting it over.
    if (onMissingResourceAnimation_)
        return;
    onMissingResourceAnimation_ = true;
    placeholderTween_.Kill();
    // The tween takes its starting colour from the getter, and a yoyo returns to where it started,
    // so white must be in place before it is made.
    SetPlaceholderColor(kWhite);
    placeholderTween_ =
        scene()
            .tweens()
            .Property<engine::Color>([this] { return PlaceholderColor(); },
                                     [this](const engine::Color& c) { SetPlaceholderColor(c); }, kMissingRed,
                                     kFlashSeconds, this)
            .SetLoops(kFlashLoops, engine::LoopType::Yoyo)
            .OnComplete([this] { onMissingResourceAnimation_ = false; });
}

std::string BigButtonSystem::MissingText() const {
    // Clamped on both sides: a need of 10 with 7 in stock gives 3, a negative stock counts as 0
    // and gives 10, and a surplus gives 0.
    const int missing = std::max(needCount - std::max(GetInventoriesCount(), 0), 0);
    const std::string name =
        neededResource_ ? neededResource_->displayName : std::string(ResourceTypeName(resourceType));
    return std::to_string(missing) + " more " + name;
}

void BigButtonSystem::ShowWhatIsMissing() {
    engine::Text* text = missingResourceText.get();
    if (!text)
        return;
    text->SetText(MissingText());
    // Without a parent object the text's own object is shown and later hidden.
    engine::GameObject& shown = missingResourceParent ? *missingResourceParent : text->gameObject();
    shown.SetActive(true);
    missingTween_.Kill();
    const engine::Handle<engine::GameObject> target(shown);
    // The tween changes nothing and serves as a timer that hides the message after 1.6 s. Killing
    // the earlier one first gives a repeated press the full time again.
    missingTween_ = scene()
                        .tweens()
                        .To<float>(
                            0.0f, 1.0f, kMissingShownSeconds, [](const float&) {}, this)
                        .OnComplete([target] {
                            if (target)
                                target->SetActive(false);
                        });
}

void BigButtonSystem::Shake() {
    engine::RectTransform* rect = shakeTarget.get();
    if (!rect)
        return;
    // A press during a shake starts again from where the button rests.
    if (shakeTween_) {
        shakeTween_.Kill();
        rect->anchoredPosition = shakeRest_;
    }
    // Taken only while the button is at rest. Saving a position from the middle of a shake would
    // let the button drift a little with each interrupted one.
    shakeRest_ = rect->anchoredPosition;
    const engine::Handle<engine::RectTransform> target(*rect);
    shakeTween_ = scene().tweens().Shake(
        [target] { return target ? engine::Vec3(target->anchoredPosition, 0.0f) : engine::Vec3(0.0f); },
        [target](const engine::Vec3& at) {
            if (target)
                target->anchoredPosition = engine::Vec2(at);
        },
        kShakeSeconds, engine::Vec3(kShakeStrength, 0.0f, 0.0f), kShakeVibrato, 0.0f, true, this);
}

// The colour lives in the scene's global parameters, not in an image, so both tweens above work
// through this getter and its setter. A parameter not yet set reads as white.
engine::Color BigButtonSystem::PlaceholderColor() const {
    return scene().globals().GetColor(kPlaceholderColor).value_or(kWhite);
}

void BigButtonSystem::SetPlaceholderColor(const engine::Color& color) {
    scene().globals().SetColor(kPlaceholderColor, color);
}

void BigButtonSystem::BuildingCompletedCallback(BuildingElementTypeEnum, int, int) {
    // Cleared before UpdateRequest, because UpdateVisual reads it to choose between showing and
    // hiding the hand. The event's arguments are not needed: the next request is asked of the
    // manager.
    buildingInProgression_ = false;
    ShowBuildingFace(false);
    UpdateRequest();
}

// The two faces are switched together so that one replaces the other; a face that is not assigned
// is skipped.
void BigButtonSystem::ShowBuildingFace(bool building) {
    if (engine::GameObject* preparing = preparationStateGameobject.get())
        preparing->SetActive(!building);
    if (engine::GameObject* face = buildingStateGameobject.get())
        face->SetActive(building);
}

}  // namespace game
