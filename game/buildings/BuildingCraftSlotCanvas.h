#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuildingDataSO;
class BuildingElement;
class CraftButton;

// One needed resource of a craft-list slot: its count, shown only when something is needed.
class BuildingCraftSlotCanvasNeedUnit : public engine::Component {
public:
    void SetCount(int count);

    engine::Handle<engine::Text> countText;
};

// One building in the craft list, with its button.
class BuildingCraftSlotCanvas : public engine::Component {
public:
    void Init(BuildingElement& element);
    void UpdateData();
    // Starts the slot's building, only when its price can be paid now.
    void OnButtonClick();
    const BuildingDataSO* MyBuildingData() const { return myBuildingData; }

    engine::Handle<CraftButton> myCraftButton;
    engine::Handle<BuildingCraftSlotCanvasNeedUnit> woodBuildingCraftSlotCanvasNeedUnit;
    engine::Handle<BuildingCraftSlotCanvasNeedUnit> stoneBuildingCraftSlotCanvasNeedUnit;
    engine::Handle<engine::GameObject> unlockPanel;
    engine::Handle<engine::GameObject> lockPanel;
    engine::Handle<engine::Text> unlockAtLevelText;
    engine::Handle<engine::Text> elementNameText;
    engine::Handle<engine::Text> elementDescriptionText;
    engine::Handle<engine::Image> elementIcon;
    const BuildingDataSO* myBuildingData = nullptr;
    engine::Handle<BuildingElement> myBuildingElement;

private:
    void HideLockPanel();
};

}  // namespace game
