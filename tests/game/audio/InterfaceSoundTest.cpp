/*
 * Checks that a click on a working button is heard as one "button" clip, that disabled buttons and
 * empty space stay silent, and that an element playing its own sound is not heard twice. Scripted
 * taps go in through the scene's input, and the null audio device counts the clips that come out
 * of SoundEffects.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/SoundEffects.h"
#include "game/core/SkeletonGameUI.h"
#include "tests/engine/ui/UiTestScene.h"

namespace game {
namespace {

class InterfaceSound : public engine::UiTestScene {
protected:
    // Scripts the press and release together, then runs frames so that the click has been handled
    // before pops are counted.
    void Tap(engine::Vec2 at) {
        script.Press(at);
        script.Release();
        Frame(2);
    }
    int Pops() const { return heard->PlayCount("button"); }

    SkeletonGameUI& ui = scene.CreateGameObject("SkeletonGameUI").AddComponent<SkeletonGameUI>();
    // The device is moved into SoundEffects, so its address is taken first; the pointer is good
    // only while that component keeps the device.
    engine::NullAudioDevice* heard = [this] {
        auto device = std::make_unique<engine::NullAudioDevice>();
        engine::NullAudioDevice* kept = device.get();
        scene.CreateGameObject("Feedback").AddComponent<SoundEffects>(SoundsTuning{}, std::move(device));
        return kept;
    }();
};

TEST_F(InterfaceSound, APressThatDoesSomethingPops) {
    struct Case {
        bool button, group;
        int pops;
    };
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        engine::GameObject& panel = MakeElement("panel", canvas.transform(), {0, 0}, {300, 300}, false);
        panel.AddComponent<engine::CanvasGroup>().interactable = c.group;
        MakeElement("button", panel.transform(), {0, 0}, {100, 100})
            .AddComponent<engine::Button>()
            .interactable = c.button;
        // Each case counts from zero.
        heard->Forget();
        Tap({50, 50});
        EXPECT_EQ(Pops(), c.pops) << "button " << c.button << ", group " << c.group;
        Tap({50, 200});   // the panel, which takes the pointer but has no click handler
        Tap({700, 700});  // the game view
        EXPECT_EQ(Pops(), c.pops) << "button " << c.button << ", group " << c.group;
        // The next case puts its panel in the same place, so this one has to be gone first; the
        // frame lets the destruction take effect.
        scene.Destroy(panel);
        Frame();
    }
}

// A switch that asks for its own click sound, as the options window's toggles do.
class SoundingSwitch : public engine::Component, public engine::PointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData&) override {
        SkeletonGameUI::Instance->PlaySound("ToggleClick");
    }
};

TEST_F(InterfaceSound, AnElementsOwnSoundIsThePopAndItsClickDoesNotDoubleIt) {
    ui.PlaySound("ToggleClick");
    EXPECT_EQ(Pops(), 1);
    MakeElement("switch", canvas.transform(), {0, 0}, {100, 100}).AddComponent<SoundingSwitch>();
    // One pop came from the direct call and one comes from the click handler, giving 2; a separate
    // pop for the click would make it 3.
    Tap({50, 50});
    EXPECT_EQ(Pops(), 2);
}

}  // namespace
}  // namespace game
