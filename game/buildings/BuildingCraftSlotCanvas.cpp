/*
 * Fills one row of the craft list from a step of the build chain and passes its button press on to
 * the big build button. ShowRequest binds the row to a manager, a request index and that request's
 * building; UpdateData then redraws from that binding. The state of a step is worked out from the
 * manager's current request index on each call, so a row must be refreshed after the chain moves
 * on. Prices come from the building's data, while availability and construction progress come from
 * BigButtonSystem::Instance, which may be null.
 */
#include "game/buildings/BuildingCraftSlotCanvas.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BigButtonSystem.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/CraftButton.h"
#include "game/buildings/CraftCanvas.h"

namespace game {
namespace {

constexpr const char* kDoneText = "BUILT";
constexpr const char* kAheadText = "";  // the veil's lock and step number say it

// The price of the step that raises `element` to `level`, as the chain will ask it; null once
// there is none to ask.
const BuildingDataSO::BuildingLevelData* StepPrice(const BuildingElement& element, int level, bool current) {
    // Tested first, so the price lookups below run only for a building that still has a level to
    // gain.
    if (element.IsMaxed())
        return nullptr;
    // The current step takes the price from the element itself. So do steps whose price does not
    // follow the level table: with unique parameters, without data, or priced by area.
    if (current || element.useUniqueBuildingParameters || !element.buildingData ||
        element.buildingData->ConditionType() != BuildingDataSO::ConditionTypeEnum::Level) {
        return &element.GetNeedBuildingLevelData();
    }
    // Entry i holds the step from level i to i + 1, so a step to level 3 reads entry 2. The range
    // is tested because GetLevelData throws outside the table.
    const int step = level - 1;
    return step >= 0 && step < element.buildingData->LevelCount() ? &element.buildingData->GetLevelData(step)
                                                                  : nullptr;
}

}  // namespace

// A count of zero or less hides the whole row, which is how ShowPrice clears a row it does not
// use.
void BuildingCraftSlotCanvasNeedUnit::SetCount(int count) {
    if (engine::Text* text = countText.get())
        text->SetText(std::to_string(count));
    gameObject().SetActive(count > 0);
}

void BuildingCraftSlotCanvasNeedUnit::SetNeed(int available, int need) {
    if (engine::Text* text = countText.get()) {
        // A negative amount is printed as 0. The tint compares the unclamped amount, so 12/40 gets
        // shortColor and 40/40 gets enoughColor.
        text->SetText(std::to_string(available > 0 ? available : 0) + "/" + std::to_string(need));
        text->color = available >= need ? enoughColor : shortColor;
    }
    gameObject().SetActive(need > 0);
}

void BuildingCraftSlotCanvas::Init(BuildingElement& element) {
    myBuildingElement = engine::Handle<BuildingElement>(element);
    myBuildingData = element.GetData();
    HideLockPanel();
}

// The index must lie inside the manager's requests, since at() throws otherwise. Index, level and
// manager are stored before UpdateData because ShowStep reads all three.
void BuildingCraftSlotCanvas::ShowRequest(CraftCanvas& owner, BuildingManager& manager, int requestIndex) {
    owner_ = engine::Handle<CraftCanvas>(owner);
    manager_ = engine::Handle<BuildingManager>(manager);
    requestIndex_ = requestIndex;
    const BuildingManager::BuildingRequest& request =
        manager.requests.at(static_cast<std::size_t>(requestIndex));
    requestLevel_ = request.level;
    if (BuildingElement* element = request.BuildingElement.get())
        Init(*element);
    UpdateData();
}

void BuildingCraftSlotCanvas::UpdateData() {
    // A step shown sets its veil itself: hiding it first would switch a veiled row off and on at
    // every refresh.
    if (requestIndex_ >= 0) {
        ShowStep();
    } else {
        HideLockPanel();
    }
}

void BuildingCraftSlotCanvas::HideLockPanel() {
    if (lockPanel)
        lockPanel->SetActive(false);
}

// With the current index at 2, rows 0 and 1 are Done, row 2 is Current and row 3 is Locked.
// Without a manager the current index counts as 0, and a row still at -1 then reads as Done, so
// OnButtonClick ignores it.
BuildingCraftSlotCanvas::StepStateEnum BuildingCraftSlotCanvas::StepState() const {
    const BuildingManager* manager = manager_.get();
    const int current = manager ? manager->CurrentRequestIndex() : 0;
    if (requestIndex_ < current)
        return StepStateEnum::Done;
    return requestIndex_ == current ? StepStateEnum::Current : StepStateEnum::Locked;
}

void BuildingCraftSlotCanvas::ShowStep() {
    const StepStateEnum state = StepState();
    if (const BuildingDataSO* data = myBuildingData) {
        std::string name = data->publicNameTitle;
        // The level is added only when there is more than one, so a single-level building keeps
        // its plain title.
        if (data->LevelCount() > 1)
            name += " Lv " + std::to_string(requestLevel_);
        if (engine::Text* text = elementNameText.get())
            text->SetText(std::move(name));
        // GetDescription expects the level before the step: a step to level 1 passes 0 and gets
        // the not-yet-built text, and later steps get farDescription.
        if (engine::Text* text = elementDescriptionText.get())
            text->SetText(data->GetDescription(requestLevel_ - 1));
        if (engine::Image* icon = elementIcon.get())
            icon->sprite = data->buildingIcon;
    }
    if (lockPanel)
        lockPanel->SetActive(state == StepStateEnum::Locked);
    if (unlockPanel)
        unlockPanel->SetActive(state != StepStateEnum::Locked);
    if (doneMark)
        doneMark->SetActive(state == StepStateEnum::Done);
    if (engine::Text* text = unlockAtLevelText.get())
        text->SetText("Step " + std::to_string(requestIndex_ + 1));
    ShowPrice(state);

    CraftButton* button = myCraftButton.get();
    if (!button)
        return;
    const BigButtonSystem* buildButton = BigButtonSystem::Instance;
    const BuildingElement* element = myBuildingElement.get();
    switch (state) {
        case StepStateEnum::Done:
            button->SetVisual(CraftButton::ButtonStateEnum::NEEDBUILDING, kDoneText);
            break;
        case StepStateEnum::Locked:
            button->SetVisual(CraftButton::ButtonStateEnum::NEEDBUILDING, kAheadText);
            break;
        case StepStateEnum::Current:
            // Construction is tested before the price, so a running build shows as such whatever
            // resources are left.
            if ((buildButton && buildButton->buildingInProgression()) ||
                (element && element->IsUnderCrafting())) {
                // Both tests must pass: the build button's own count against its need, and the
                // element's check of its next level.
                button->SetVisual(CraftButton::ButtonStateEnum::UNDERCRAFTING);
            } else if (buildButton && buildButton->HasEnoughResource() && element &&
                       element->CanPayNextLevel()) {
                button->SetVisual(CraftButton::ButtonStateEnum::CANCRAFT);
            } else {
                // This is the button's look for a current step that cannot be paid yet; a step
                // still ahead uses NEEDBUILDING with an empty label instead.
                button->SetVisual(CraftButton::ButtonStateEnum::LOCKED);
            }
            break;
    }
}

// At most one of the two rows ends up visible. A finished step or a missing element leaves the
// price null, which hides both.
void BuildingCraftSlotCanvas::ShowPrice(StepStateEnum state) {
    BuildingCraftSlotCanvasNeedUnit* wood = woodBuildingCraftSlotCanvasNeedUnit.get();
    BuildingCraftSlotCanvasNeedUnit* stone = stoneBuildingCraftSlotCanvasNeedUnit.get();
    // Each row is set once to what it shows, so a row that stays is not switched off and on.
    BuildingCraftSlotCanvasNeedUnit* shown = nullptr;
    int available = 0;
    int need = 0;
    const BuildingElement* element = myBuildingElement.get();
    const BuildingDataSO::BuildingLevelData* price =
        state == StepStateEnum::Done || !element
            ? nullptr
            : StepPrice(*element, requestLevel_, state == StepStateEnum::Current);
    if (price && !price->resourceCost.resourcesNeeds.empty()) {
        // Only the first unit is charged, so it is the only one worth showing.
        const ResourceNeedSet::UpgradeDataResourcesUnit& charged = price->resourceCost.resourcesNeeds.front();
        // A unit without a resource counts as Wood, and any type other than Wood is shown in the
        // stone row.
        const ResourceTypeEnum type =
            charged.neededResource ? charged.neededResource->resourceType : ResourceTypeEnum::Wood;
        const BigButtonSystem* buildButton = BigButtonSystem::Instance;
        available = buildButton ? buildButton->AvailableOf(type) : 0;
        need = charged.needAmount;
        shown = type == ResourceTypeEnum::Wood ? wood : stone;
    }
    if (wood && wood != shown)
        wood->SetCount(0);
    if (stone && stone != shown)
        stone->SetCount(0);
    if (shown)
        shown->SetNeed(available, need);
}

void BuildingCraftSlotCanvas::OnButtonClick() {
    BigButtonSystem* buildButton = BigButtonSystem::Instance;
    if (!buildButton || StepState() != StepStateEnum::Current || !buildButton->hasRequest())
        return;
    // ClickButton returns nothing, so a start is recognised by the progress flag turning from
    // false to true across the call. A press that lacks the price, or comes during a construction,
    // leaves started false.
    const bool wasBuilding = buildButton->buildingInProgression();
    buildButton->ClickButton();
    const bool started = !wasBuilding && buildButton->buildingInProgression();
    // The row is redrawn after any forwarded press, and before the owner is told, so it already
    // shows the new state when OnElementCraftStart runs.
    UpdateData();
    if (CraftCanvas* owner = owner_.get(); owner && started)
        owner->OnElementCraftStart();
}

}  // namespace game
