#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingPorts.h"
#include "game/core/WorldBehaviour.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BigButtonHolding;
class ResourceDataInventorySO;

// The tutorial hand that points at the build button during the first request.
class OnboardingHandPort {
public:
    virtual ~OnboardingHandPort() = default;
    virtual void SetPosition(const engine::Vec3& position) = 0;
    virtual void ShowTap() = 0;
    virtual void Hide() = 0;
};

// The big build button: shows the world's current request against what is available, starts the
// construction when pressed with enough, and flashes the placeholder red when not.
class BigButtonSystem : public WorldBehaviour,
                        public BuildButtonPort,
                        public engine::InstanceSlot<BigButtonSystem> {
public:
    static constexpr const char* kCompletedText = "COMPLETED";
    // The shared colour of every requested building's placeholder, read by the renderer.
    static constexpr const char* kPlaceholderColor = "TargetLocationBuildingMaterial_Color";
    static constexpr double kFillSeconds = 1.8;

    void OnCreate() override;
    void OnDestroy() override;
    void WorldAwake(World& world) override;
    void WorldBegin(World& world) override;
    void WorldEnd(World&) override {}

    void ClickButton();
    void UpdateRequest();
    void UpdateVisual() override;
    void SetData(const BuildingDataSO::BuildingLevelData& price);
    bool HasEnoughResource() const { return GetInventoriesCount() >= needCount; }
    int GetInventoriesCount() const;
    // What the button counts as available of a resource: the built reserve, else what is carried.
    int AvailableOf(ResourceTypeEnum type) const;
    void UpdateButtonSprite(bool unlock);
    void BuildingCompletedCallback(BuildingElementTypeEnum kind, int index, int level);

    bool hasRequest() const { return currentRequest_.BuildingElement.get() != nullptr; }
    bool buildingInProgression() const { return buildingInProgression_; }
    int needCount = 0;
    ResourceTypeEnum resourceType = ResourceTypeEnum::Wood;

    // --- editor data -------------------------------------------------------------------------
    // Counted while the needed resource has no built reserve; when empty, the villagers' own
    // inventories of that resource are counted instead. Content owns them.
    std::vector<ResourceDataInventorySO*> woodDataInventorySos;
    engine::Handle<BigButtonHolding> bigButtonHolding;
    std::string buttonUnlockAvailableNotPressedSprite = "ButtonGreen";
    std::string buttonUnlockAvailablePressedSprite = "ButtonGreenPressed";
    std::string buttonUnlockNotAvailableNotPressedSprite = "ButtonGrey";
    std::string buttonUnlockNotAvailablePressedSprite = "ButtonGreyPressed";
    engine::Handle<engine::GameObject> buttonAvailableIdleParticle;     ///< plays while active
    engine::Handle<engine::GameObject> buttonAvailableClickedParticle;  ///< replayed by activating it
    engine::Handle<engine::Image> onClickBackgroundEffectImage;
    std::vector<engine::Handle<engine::Image>> buildingIconImages;
    engine::Handle<engine::Text> resourceNeedText;
    engine::Handle<engine::GameObject> preparationStateGameobject;
    engine::Handle<engine::GameObject> buildingStateGameobject;
    engine::Handle<engine::Image> fillImage;
    engine::Handle<engine::RectTransform> rewardParentTransform;
    engine::Handle<engine::Text> rewardText;
    engine::Handle<engine::GameObject> onboardingHandTarget;
    OnboardingHandPort* onboardingHand = nullptr;
    // Beside the building's icon and next to the count: the resource the count is of, so that a
    // Stone Reserve paid in Wood does not read as a price in stone.
    std::vector<engine::Handle<engine::Image>> resourceIconImages;
    // A press without the price shakes this and shows what is missing ("7 more Wood") for a while.
    engine::Handle<engine::RectTransform> shakeTarget;
    engine::Handle<engine::Text> missingResourceText;
    engine::Handle<engine::GameObject>
        missingResourceParent;  ///< shown with the text; its own object if none
    // The text of a press without the price: "7 more Wood".
    std::string MissingText() const;

private:
    bool AllRequestsDone() const;
    bool IsFirstRequest() const;
    void ShowBuildingFace(bool building);
    void FlashMissingResource();
    void ShowWhatIsMissing();
    void Shake();
    engine::Color PlaceholderColor() const;
    void SetPlaceholderColor(const engine::Color& color);

    BuildingManager::BuildingRequest currentRequest_;
    engine::Handle<BuildingManager> watchedManager_;
    engine::EventToken completedToken_ = 0;
    bool buildingInProgression_ = false;
    bool onMissingResourceAnimation_ = false;
    engine::TweenHandle flashTween_;
    engine::TweenHandle fillTween_;
    engine::TweenHandle placeholderTween_;
    const ResourceDataSO* neededResource_ = nullptr;
    engine::TweenHandle shakeTween_;
    engine::Vec2 shakeRest_{0.0f};
    engine::TweenHandle missingTween_;
};

}  // namespace game
