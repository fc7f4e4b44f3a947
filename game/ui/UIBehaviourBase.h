#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Animator;
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

// What every panel of the interface can be asked to do.
class UIBehaviour : public engine::Component {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// A panel that opens and closes in the one way the whole interface shares: its canvas is enabled
// exactly while it is open, optionally with a fade of its canvas group, animation triggers and
// input switched with it. Needs a Canvas and a CanvasGroup on its own object.
class UIBehaviourBase : public UIBehaviour {
public:
    static constexpr double kDefaultFadeSeconds = 0.2;

    void OnCreate() override;

    void Open() override;
    // Without an animation the canvas goes off at once, fade or not: a closed panel must stop
    // taking the pointer the moment it is closed, while its fade only dresses the way out.
    void Close() override;
    bool IsOpen() const;

    engine::Canvas* Canvas() const { return canvas.get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.get(); }

    bool enabledOnAwake = false;
    bool affectCanvasGroupRaycast = false;
    bool useFade = false;
    float fadeSpeed =
        static_cast<float>(kDefaultFadeSeconds);  ///< seconds to fade in; out takes twice as long
    bool useAnim = false;
    engine::Handle<engine::Animator> anim;
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";

    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::CanvasGroup> canvasGroup;

private:
    void SetInput(bool on);
    void FadeTo(float alpha, double seconds, bool disableAtEnd);

    engine::TweenHandle fade_;
};

}  // namespace game
