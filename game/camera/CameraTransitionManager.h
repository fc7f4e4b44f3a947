/*
 * Keeps the rig, its saved blend time and a handle to the running preview together, so that a new
 * request can replace the old one.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"

namespace engine {
class CameraRig;
}

namespace game {

// Blends the rig to another view, holds it, and blends back; one preview at a time.
class CameraTransitionManager : public engine::Component,
                                public engine::InstanceSlot<CameraTransitionManager> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // onArrival runs after the first blend, before the hold. A blend of 0.5 and a hold of 2 take 3
    // in all.
    void PreviewCameraGoBack(const std::string& targetTrigger, const std::string& backTrigger,
                             double blendLength, double previewTime, std::function<void()> onArrival = {});

    engine::Handle<engine::CameraRig> rig;

private:
    // Strings and callback are taken by value because the coroutine outlives the call that starts
    // it.
    engine::Routine Preview(std::string targetTrigger, std::string backTrigger, double blendLength,
                            double previewTime, std::function<void()> onArrival);

    double defaultBlendTime_ = 0.5;
    engine::RoutineHandle running_;
};

}  // namespace game
