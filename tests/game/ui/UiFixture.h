/*
 * Gives interface tests an engine, a scene with a screen canvas and a runner that moves time on by
 * frames or seconds. Make hangs each new object under that canvas with a RectTransform before the
 * test's own builder adds to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A headless scene with one screen canvas; objects built through Make are complete before their
// components are created, as content builds them.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() { runner.RunFrames(1); }

    engine::GameObject& Make(const std::string& name, const std::function<void(engine::GameObject&)>& build) {
        // The template only borrows the builder by reference, so it must not outlive this call.
        return scene.Instantiate(engine::Template(name, [&build, this](engine::GameObject& object) {
            object.transform().SetParent(&root.transform(), false);
            object.AddComponent<engine::RectTransform>();
            build(object);
        }));
    }

    void RunFor(double seconds) { runner.RunFor(seconds); }
    void Frame(int count = 1) { runner.RunFrames(static_cast<std::uint64_t>(count)); }

    // The order of these members matters: the scene, the runner and the canvas are each
    // initialised from those above them.
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::HeadlessRunner runner{engine};
    engine::GameObject& root = [this]() -> engine::GameObject& {
        engine::GameObject& canvas = scene.CreateGameObject("Screen");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }();
};

}  // namespace game
