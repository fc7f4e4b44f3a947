#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuildingDataSO;
class BuildingElement;
class BuildingManager;
class CraftButton;
class CraftCanvas;

// One needed resource of a craft-list slot, shown only when something is needed.
class BuildingCraftSlotCanvasNeedUnit : public engine::Component {
public:
    void SetCount(int count);
    // "12/40": what the build button counts as available against the need, tinted while short.
    void SetNeed(int available, int need);

    engine::Handle<engine::Text> countText;
    engine::Color enoughColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color shortColor{1.0f, 0.55f, 0.45f, 1.0f};
};

// One building in the craft list, with its button. As a step of the world's chain it shows the
// building's icon, name and description, the charged part of its price against what is
// available, and whether the step is done, the one to build now, or still ahead.
class BuildingCraftSlotCanvas : public engine::Component {
public:
    enum class StepStateEnum : std::uint8_t { Done, Current, Locked };

    void Init(BuildingElement& element);
    // Makes the slot the step `requestIndex` of the manager's chain.
    void ShowRequest(CraftCanvas& owner, BuildingManager& manager, int requestIndex);
    void UpdateData();
    // Only the step to build now can start, and only as the build button would start it: the
    // button checks the price, takes it, and shows the construction on its face.
    void OnButtonClick();
    const BuildingDataSO* MyBuildingData() const { return myBuildingData; }
    StepStateEnum StepState() const;
    int requestIndex() const { return requestIndex_; }

    engine::Handle<CraftButton> myCraftButton;
    engine::Handle<BuildingCraftSlotCanvasNeedUnit> woodBuildingCraftSlotCanvasNeedUnit;
    engine::Handle<BuildingCraftSlotCanvasNeedUnit> stoneBuildingCraftSlotCanvasNeedUnit;
    engine::Handle<engine::GameObject> unlockPanel;
    engine::Handle<engine::GameObject> lockPanel;
    engine::Handle<engine::GameObject> doneMark;  ///< shown once the step is built
    engine::Handle<engine::Text> unlockAtLevelText;
    engine::Handle<engine::Text> elementNameText;
    engine::Handle<engine::Text> elementDescriptionText;
    engine::Handle<engine::Image> elementIcon;
    const BuildingDataSO* myBuildingData = nullptr;
    engine::Handle<BuildingElement> myBuildingElement;

private:
    void HideLockPanel();
    void ShowStep();
    void ShowPrice(StepStateEnum state);

    engine::Handle<CraftCanvas> owner_;
    engine::Handle<BuildingManager> manager_;
    int requestIndex_ = -1;
    int requestLevel_ = 0;
};

}  // namespace game
