#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class HarvestableObject;
class HarvestingCanvasPool;

// The small world-space canvas above a harvestable: the resource's icon and a fill that runs up to
// each hit while a villager works on it. It pops in and out by scaling its pivot. A canvas of a
// pool is lent to one harvestable at a time and goes back to the pool once it has popped out.
class HarvestingCanvas : public engine::Component {
public:
    static constexpr double kPopDuration = 0.2;      ///< seconds to scale in or out
    static constexpr float kFillFollowRate = 12.0f;  ///< per second: how fast the fill catches up

    engine::Handle<engine::Image> harvestIconImage;
    engine::Handle<engine::Canvas> harvestingProgressUI;   ///< hidden while nobody harvests
    engine::Handle<engine::Image> harvestingProgressFill;  ///< fill amount 0..1
    engine::Handle<engine::GameObject> pivot;              ///< scaled to show, hide and bounce

    // Starts hidden: nobody harvests a harvestable that was just made.
    void OnCreate() override;

    void SetIcon(const std::string& sprite);
    // Pops the canvas in or out; asking for the state it is in does nothing.
    void SetHarvestingCanvasState(bool state);
    // Moves the fill a frame's worth toward 1 - `value`.
    void UpdateHarvestingCanvas(float value);
    // A bounce on every hit.
    void HitEffect();

    bool currentStateActive() const { return currentStateActive_; }
    float fillAmount() const;

    // A canvas of no pool belongs to its harvestable for good.
    bool IsShownFor(const HarvestableObject& harvestable) const;
    bool lent() const { return lentTarget_ != nullptr; }
    HarvestingCanvasPool* pool() const { return pool_.get(); }

    // The pool's side: lending sets the icon and leaves the canvas hidden; withdrawing hides it at
    // once, whatever it was doing, and clears the harvestable's reference to it.
    void LendTo(HarvestingCanvasPool& pool, HarvestableObject& harvestable);
    void Withdraw();

private:
    void Hide();

    bool currentStateActive_ = false;
    engine::Handle<HarvestingCanvasPool> pool_;
    engine::Handle<HarvestableObject> lentTo_;
    const HarvestableObject* lentTarget_ = nullptr;  ///< whom it is lent to, even once that is destroyed
};

}  // namespace game
