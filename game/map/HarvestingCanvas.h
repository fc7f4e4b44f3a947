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

// The small world-space canvas above a harvestable: the resource's icon and a fill that runs up to
// each hit while a villager works on it. It pops in and out by scaling its pivot.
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

private:
    bool currentStateActive_ = false;
};

}  // namespace game
