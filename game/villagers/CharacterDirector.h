#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace game {

class DeckManager;

// Links the card deck to the world: while a villager's card is dragged over the ground it keeps
// the target spot under the finger, and when the card is dropped there it sends that villager. A
// card dropped on the deck, off the ground or where no villager can walk flies back and changes
// nothing. One for the whole game.
class CharacterDirector : public engine::Component {
public:
    static constexpr const char* kGroundTag = "Ground";
    static constexpr double kSpotMoveSeconds = 0.1;
    static constexpr float kWalkableTolerance = 0.6f;  ///< how far off the walkable mesh a spot may be
    static constexpr float kPickUpAimRadius =
        1.0f;  ///< a pick-up this near the spot is what the ring aims at

    engine::LayerMask groundLayer = engine::kAllLayers;
    engine::Template targetSpotTemplate;             ///< the marker; it carries a NavigationSpotIndicator
    engine::Handle<engine::RectTransform> deckRect;  ///< the deck area at the bottom of the screen
    engine::Handle<DeckManager> deckManager;
    static constexpr float kDefaultScreenOffset = 0.1f;
    float indicatorScreenOffset = kDefaultScreenOffset;  ///< [0, 0.25] of the screen width above the pointer

    void OnCreate() override;
    void OnFirstTick() override;
    void OnDestroy() override;

    engine::GameObject* TargetSpotObject() const { return targetSpotObject.get(); }
    bool Placing() const { return placement_.running(); }

private:
    void OnDrag();
    void OnDrop();
    engine::Routine PlacementSequence();
    void FollowPointer();
    void HideSpot();
    bool Walkable(const engine::Vec3& point) const;

    engine::Handle<engine::GameObject> targetSpotObject;
    engine::Vec3 spotTarget_{0.0f};  ///< the ground under the finger, where the spot glides to
    engine::RoutineHandle placement_;
    engine::EventToken dropToken_ = 0;
    engine::EventToken dragToken_ = 0;
    engine::EventToken cancelToken_ = 0;
};

}  // namespace game
