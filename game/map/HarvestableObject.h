#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/GameTypes.h"
#include "game/economy/ResourceDataSO.h"
#include "game/map/DynamicMapElementLook.h"
#include "game/map/MapPorts.h"
#include "game/persistence/SaveRecords.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class HarvestingCanvas;
class MapManager;
struct MapAreaStructure;

// The stages a harvestable switches between as it empties, drawn by the renderer rather than kept
// as objects: how many there are and which one shows. Stage 0 shows the least left, the last
// one the object full.
struct VisualStages {
    int count = 0;   ///< [>= 0]
    int shown = -1;  ///< the stage showing [-1, count); -1: none (emptied, or not set up yet)

    std::size_t size() const { return static_cast<std::size_t>(count); }
    bool empty() const { return count == 0; }
};

// The harvestable's model as it stands over its object: what a hit squashes and shakes, and
// what its stages are drawn with. At rest it adds nothing.
struct ModelPose {
    engine::Vec3 localScale{1.0f};
    engine::Quat localRotation = engine::kIdentityRotation;
};

// A tree or a stone on the map: villagers take its units one hit at a time. It shows what is left
// through its visual stages, keeps the amount in the save document, and once empty it is gone for
// good: no model, no obstacle, no collider, no more hits.
class HarvestableObject : public engine::Component {
public:
    using HarvestableObjectTypeEnum = game::HarvestableObjectTypeEnum;

    // --- resource type ---------------------------------------------------------------------
    HarvestableObjectTypeEnum harvestableObjectType = HarvestableObjectTypeEnum::Tree;
    const ResourceDataSO* resourceData = nullptr;  ///< what it yields; shared content, outlives the scene

    // --- resource -------------------------------------------------------------------------
    int initialAmount = 0;        ///< units when untouched [>= 1 once set up]; a tree's comes from its ring
    float harvestingTime = 0.0f;  ///< seconds to empty it at speed 1 [> 0]; a tree's comes from its ring

    // --- references -----------------------------------------------------------------------
    engine::Handle<engine::Component> myNavigationObstacle;  ///< blocks paths while it stands
    engine::Handle<engine::Collider> myCollider;             ///< what villagers' searches find
    VisualStages visualStages;                               ///< [0] least left, last: full
    DynamicMapElementLook snowMapElementSetter{true};
    DynamicMapElementLook groundMapElementSetter{false};

    // --- hit ------------------------------------------------------------------------------
    ParticleEffectPort* harvestParticle = nullptr;  ///< played on every hit, if set
    float resourceUnitSpawnHeight = 3.0f;           ///< where gain feedback appears, above its position

    // Its own canvas, or the one the map's pool lends while villagers work on it.
    engine::Handle<HarvestingCanvas> MyHarvestingCanvas;
    float harvestingCanvasHeight = 3.0f;  ///< where a lent canvas floats, above its foot

    void OnCreate() override;
    void OnDestroy() override;

    // --- set-up, once, by the map -----------------------------------------------------------
    // A tree takes its ring's amount and time; a stone keeps its own. Joins the map's completion.
    void SetInformation(const MapAreaStructure& area, MapManager& map);
    void SetData(int worldIndex, int areaIndex, int index);
    void LoadState();
    void SaveState();
    // Once the whole map stands: the obstacle goes on if anything is left.
    void ActiveNavigationObstacle();

    // --- harvesting -----------------------------------------------------------------------
    // Takes up to `amount` units; returns how many it took (0 once empty, with nothing else done).
    // While the scene fast-forwards: no hit, no flying pieces, no bag of money, and the record goes
    // into the save document without writing it.
    int HarvestResource(engine::Transform& hitFrom, int amount);
    // No duplicate check: a villager linked twice counts twice and must unlink twice.
    void AddVillagerLink(HarvestingVillager& villager);
    void RemoveVillagerLink(HarvestingVillager& villager);
    void OutOfResourceCallback();
    void HarvestingCanvasStateUpdate();
    // A bounce of its canvas, if one is shown.
    void HarvestingCanvasHitEffect();
    // `progress` of a villager's stroke, 0..1; the hit lands at 40 % of it.
    void UpdateHarvestingCanvas(float progress);
    // Raises the world's depletion event and changes nothing else.
    void DebugHarvested();
    // The fire's reach changed: the snow and ground looks follow it, with animation.
    void UpdateMapElements();
    // Eases the glow on its edges to `to` over `seconds`, from wherever it is.
    void GlowRim(float to, double seconds);
    float rimStrength() const { return motion_ ? motion_->rimStrength : 0.0f; }  ///< [>= 0]; 0: no glow
    // The model over its object: it shakes when hit.
    const ModelPose& modelParent() const { return motion_ ? motion_->pose : kRestPose; }

    int GetVillagerCount() const;  ///< linked villagers harvesting it right now
    bool IsFree() const;           ///< no villager linked
    bool HasBeenHit() const { return _currentAmount < initialAmount; }
    const ResourceDataSO* GetResourceData() const { return resourceData; }

    HarvestableObjectTypeEnum HarvestableObjectType() const { return harvestableObjectType; }
    int CurrentAmount() const { return _currentAmount; }
    ResourceTypeEnum ResourceType() const {
        return resourceData ? resourceData->resourceType : ResourceTypeEnum::Wood;
    }
    // Its record in the save document as it stands now.
    HarvestableData objectData() const {
        return {harvestableObjectType, _worldIndex, _areaIndex, _index, _currentAmount};
    }
    int currentStageInd() const { return currentStageInd_; }
    int worldIndex() const { return _worldIndex; }
    int areaIndex() const { return _areaIndex; }
    int index() const { return _index; }

private:
    // The canvas shown over it now, if any; with `lend`, one from the map's pool when it has none.
    HarvestingCanvas* ShownCanvas(bool lend = false);
    void UpdateVisualStage();
    void StoreState(bool save);
    void PlayHitFeedback();
    void Deplete();
    void RaiseHarvested() const;
    void SetObstacle(bool on);
    void LeaveMap();
    // Drops links whose villager is gone, so that a destroyed villager never keeps the object taken.
    void ForgetGoneVillagers();

    int _worldIndex = 0;
    int _areaIndex = 0;
    int _index = 0;            ///< among the harvestables of its type in its ring [>= 0]
    int _currentAmount = 0;    ///< [0, initialAmount]
    int currentStageInd_ = 0;  ///< the stage shown [0, stages)
    engine::Handle<MapManager> map_;
    engine::EventToken generationToken_ = 0;
    // What only a harvestable that was linked, hit or lit keeps: made at the first of these, so
    // that a forest's untouched trees carry none of it.
    struct Motion {
        std::vector<PortHandle<HarvestingVillager>> _villagerHarvestingSystemsLinked;  ///< in link order
        ModelPose pose;
        engine::TweenHandle squash;  ///< the model's answer to the last hit, while it lasts
        engine::TweenHandle shake;
        engine::TweenHandle rim;
        float rimStrength = 0.0f;
    };
    Motion& motion();
    static const ModelPose kRestPose;
    std::unique_ptr<Motion> motion_;
};

}  // namespace game
