#pragma once

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/GameHarness.h"

namespace testing_support {

// A finger on the game's screen: taps and drags go through the same input path a phone's touches
// take, a frame per step.
class Finger {
public:
    explicit Finger(GameHarness& game) : game_(game) {
        const engine::Vec2 screen = game.scene().input().screenSize();
        input_ = &game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(screen));
        input_->SetTouchSupported(true);
    }

    // Where a point of the world is seen on the screen.
    engine::Vec2 OnScreen(const engine::Vec3& world) const {
        const engine::Camera* camera = game_.scene().mainCamera();
        const engine::Vec3 at = camera ? camera->WorldToScreenPoint(world) : engine::Vec3(0.0f);
        return {at.x, at.y};
    }

    void Tap(engine::Vec2 at) {
        input_->TouchDown(kFinger, at);
        input_->NextFrame();
        input_->TouchUp(kFinger);
        game_.RunFrames(3);
    }
    void TapWorld(const engine::Vec3& world) { Tap(OnScreen(world)); }

    // Presses at `from`, moves to `to` in `steps` frames and holds there; Release lifts it.
    void DragTo(engine::Vec2 from, engine::Vec2 to, int steps = 12, int id = kFinger) {
        input_->TouchDown(id, from);
        game_.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            input_->TouchMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            game_.RunFrames(1);
        }
    }
    void Release(int id = kFinger) {
        input_->TouchUp(id);
        game_.RunFrames(2);
    }
    engine::ScriptedInput& input() { return *input_; }

    static constexpr int kFinger = 0;

private:
    GameHarness& game_;
    engine::ScriptedInput* input_ = nullptr;
};

}  // namespace testing_support
