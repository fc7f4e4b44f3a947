#include "game/buildings/BuildingCraftSlotCanvas.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/buildings/BuildingElement.h"

namespace game {

void BuildingCraftSlotCanvasNeedUnit::SetCount(int count) {
    if (engine::Text* text = countText.get())
        text->SetText(std::to_string(count));
    gameObject().SetActive(count > 0);
}

void BuildingCraftSlotCanvas::Init(BuildingElement& element) {
    myBuildingElement = engine::Handle<BuildingElement>(element);
    myBuildingData = element.GetData();
    HideLockPanel();
}

void BuildingCraftSlotCanvas::UpdateData() {
    HideLockPanel();
}

void BuildingCraftSlotCanvas::HideLockPanel() {
    if (lockPanel)
        lockPanel->SetActive(false);
}

void BuildingCraftSlotCanvas::OnButtonClick() {
    BuildingElement* element = myBuildingElement.get();
    if (element && element->CanPayNextLevel())
        element->StartCrafting();
}

}  // namespace game
