/*
 * Fills a building card from the level, costs and action handed in, reading the held amounts from
 * the current world's reserves. Initialize does the whole job and can run again on the same card:
 * it moves its single click listener to whichever of the two controls now applies. A click goes
 * through Run to the stored action. Amounts are read once per call, so the card shows new holdings
 * only after another Initialize.
 */
#include "game/progression/EntityUpgradeView.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"

namespace game {
namespace {

// Null when a link between the world and its reserves is absent; the card then shows 0 held and
// its control is not interactable.
const ReservesManager* CurrentReserves() {
    const World* world = World::Current;
    const HeartholdWorldInstance* registry = world ? world->heartholdWorldInstance() : nullptr;
    return registry ? registry->reservesManager() : nullptr;
}

}  // namespace

void EntityUpgradeView::Initialize(int currentLevel, int levelCount,
                                   const ResourceNeedSet::NeedData& nextLevelCosts, const std::string& name,
                                   const std::string& icon, std::function<void()> action) {
    action_ = std::move(action);
    if (engine::Text* text = headerText.get())
        text->SetText(name);
    if (engine::Image* image = iconImage.get())
        image->sprite = icon;
    // Levels count from 0 here, so currentLevel 1 with levelCount 4 is shown as the second of
    // four.
    if (engine::Text* text = levelText.get())
        text->SetText("Level " + std::to_string(currentLevel + 1) + "/" + std::to_string(levelCount));

    const ReservesManager* reserves = CurrentReserves();
    const auto& units = nextLevelCosts.resourcesNeeds;
    for (std::size_t i = 0; i < costViews.size(); ++i) {
        const CostView& view = costViews[i];
        // Views past the last cost unit, or whose need is 0 or less, are hidden, so a row from an
        // earlier fill does not linger.
        const bool shown = i < units.size() && units[i].needAmount > 0;
        if (engine::GameObject* root = view.root.get())
            root->SetActive(shown);
        if (!shown)
            continue;
        const ResourceTypeEnum type =
            units[i].neededResource ? units[i].neededResource->resourceType : ResourceTypeEnum::Wood;
        const Reserve* reserve = reserves ? reserves->GetReserveByType(type) : nullptr;
        const int held = reserve ? reserve->GetResourceCount() : 0;
        if (engine::Text* text = view.text.get())
            text->SetText(std::to_string(held) + "/" + std::to_string(units[i].needAmount));
        if (engine::CanvasGroup* group = view.group.get())
            group->alpha = held < units[i].needAmount ? 0.5f : 1.0f;
    }

    const bool exists = currentLevel >= 0;
    if (engine::Button* build = buildControl.get())
        build->gameObject().SetActive(!exists);
    if (engine::Button* upgrade = upgradeControl.get())
        upgrade->gameObject().SetActive(exists);
    if (engine::Text* text = levelText.get())
        text->gameObject().SetActive(exists);

    const bool affordable = reserves && reserves->HasEnoughResource(nextLevelCosts);
    engine::Button* control = exists ? upgradeControl.get() : buildControl.get();
    if (!control)
        return;
    control->interactable = affordable;
    // One listener however often the view is filled again.
    if (engine::Button* previous = listened_.get())
        previous->onClick.Unsubscribe(token_);
    // Remembers which button the token belongs to, since the next fill may pick the other control:
    // going from build to upgrade must unsubscribe from build.
    listened_ = engine::Handle<engine::Button>(*control);
    token_ = control->onClick.Subscribe([this] { Run(); });
}

void EntityUpgradeView::Run() const {
    if (action_)
        action_();
}

}  // namespace game
