// The options window as the player uses it: the gear in the HUD, the switches, the interface size,
// and the next launch.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/OptionsWindow.h"
#include "game/core/SkeletonGameUI.h"
#include "game/core/UiScale.h"
#include "game/persistence/PlayerSettings.h"
#include "game/persistence/SaveManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Holds the store that outlives a launch, so that a test can end one run of the game and start
// another on the same data.
class OptionsWindowTest : public ::testing::Test {
protected:
    // A launch of the game on the shared store, scripted like a finger.
    struct Launch {
        // The input system owns the scripted backend and finger only borrows it, so it is valid as
        // long as the game is. The half second lets the game start up before the first tap.
        explicit Launch(std::shared_ptr<engine::Prefs> prefs) : game(std::move(prefs)) {
            finger = &game.scene().input().SetBackend(
                std::make_unique<engine::ScriptedInput>(engine::Vec2(1080, 1920)));
            game.RunFor(0.5);
        }

        // Taps the centre of the named element; false when it is not on screen.
        bool Tap(const std::string& name) {
            engine::GameObject* object = game.scene().FindByName(name);
            auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
            const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
            if (!canvas)
                return false;
            // Adding a quarter of each of the four corners gives their average. With corner x
            // values 0, 0, 100 and 100 the sum is 50.
            engine::Vec2 centre(0.0f);
            for (const engine::Vec2& corner : rect->CanvasCorners())
                centre += corner * 0.25f;
            // The point has to become screen pixels because the finger works in screen space. A
            // canvas that can't give a screen point makes the tap fail.
            const std::optional<engine::Vec2> at = canvas->CanvasToScreen(centre);
            if (!at)
                return false;
            // NextFrame keeps press and release in separate input frames, so the interface sees a
            // full tap. The three game frames let its effects happen before the caller checks
            // them.
            finger->TouchDown(1, *at);
            finger->NextFrame();
            finger->TouchUp(1);
            game.RunFrames(3);
            return true;
        }

        // Goes through the global directory, so it finds the window of the launch now running.
        // Returns null when the directory, its manager or the window is absent, or when the window
        // has another type.
        OptionsWindow* Window() const {
            auto* directory = GameWindowDirectory::Instance;
            auto* window = directory && directory->windowManager
                               ? directory->windowManager->Find(GameWindowDirectory::kOptionsWindow)
                               : nullptr;
            return dynamic_cast<OptionsWindow*>(window);
        }

        testing_support::GameHarness game;
        engine::ScriptedInput* finger = nullptr;
    };

    // Shared by each launch of a test and kept in memory, so nothing is left on disk.
    std::shared_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
};

TEST_F(OptionsWindowTest, GearOpensTheSwitchesWhichWriteTheSaveAndTheNextLaunchKeepsThem) {
    // Kept outside the block because the second launch is compared with the size the first one had
    // before scaling.
    engine::Vec2 hudReference(0.0f);
    {
        // The block ends this launch before the next one begins. Both use the same global
        // instances, so they must not overlap.
        Launch launch(prefs);
        ASSERT_NE(launch.Window(), nullptr);
        EXPECT_FALSE(launch.Window()->isOpen());
        ASSERT_TRUE(launch.Tap("OptionsButton"));
        ASSERT_TRUE(launch.Window()->isOpen());
        EXPECT_TRUE(launch.Window()->m_soundToggle->isOn());
        EXPECT_TRUE(launch.Window()->m_soundOnImage->activeSelf());

        // Declared before the subscription, which writes into it by reference and is therefore
        // released first.
        std::vector<UiButtonClick> clicks;
        engine::ScopedSubscription<const UiButtonClick&> listen(
            SkeletonGameUI::Instance->onButtonClick, [&](const UiButtonClick& c) { clicks.push_back(c); });
        launch.game.RunFor(0.3);  // the window has popped in
        ASSERT_TRUE(launch.Tap("SoundToggle"));
        // Checks both settings after one tap, to show that the sound switch leaves vibration
        // alone.
        EXPECT_FALSE(SaveManager::saveContainer()->settings.isSoundsOn);
        EXPECT_TRUE(SaveManager::saveContainer()->settings.isVibrationsOn);
        EXPECT_FALSE(launch.Window()->m_soundOnImage->activeSelf());
        EXPECT_TRUE(launch.Window()->m_soundOffImage->activeSelf());
        ASSERT_TRUE(launch.Tap("VibrationToggle"));
        EXPECT_FALSE(PlayerSettings::VibrationsOn());
        ASSERT_EQ(clicks.size(), 2u);
        EXPECT_EQ(clicks[0].button, "SoundToggle");
        EXPECT_EQ(clicks[0].window, "OptionsWindow");
        EXPECT_EQ(clicks[1].button, "VibrationToggle");

        // Read before the size button is tapped, as the unscaled value to compare against.
        hudReference =
            *launch.game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->referenceResolution;
        ASSERT_TRUE(launch.Tap("UiScale115"));
        EXPECT_EQ(UiScale::Instance->percent(), 115);
        const engine::Vec2 scaled =
            *launch.game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->referenceResolution;
        // At 115 percent the reference is divided by 1.15, so a width of 1080 would become about
        // 939.
        EXPECT_NEAR(scaled.x, hudReference.x / 1.15f, 0.01f)
            << "a smaller reference draws the interface bigger";
        // The button's first child is the mark of the chosen size, so child order matters here.
        EXPECT_TRUE(launch.game.scene()
                        .FindByName("UiScale115")
                        ->transform()
                        .children()[0]
                        ->gameObject()
                        .activeSelf());

        ASSERT_TRUE(launch.Tap("CloseButton"));
        EXPECT_FALSE(launch.Window()->isOpen());
        // Killed rather than quit: every choice is in the store already.
    }
    // Reads the same store with no tap made yet, so the values below can only come from what the
    // first launch wrote.
    Launch next(prefs);
    EXPECT_FALSE(PlayerSettings::SoundsOn());
    EXPECT_FALSE(PlayerSettings::VibrationsOn());
    EXPECT_EQ(UiScale::Instance->percent(), 115);
    const engine::Vec2 restored =
        *next.game.scene().FindByName("Hud")->GetComponent<engine::Canvas>()->referenceResolution;
    EXPECT_NEAR(restored.x, hudReference.x / 1.15f, 0.01f);
    ASSERT_TRUE(next.Tap("OptionsButton"));
    // The switches must show the stored choice as well, not just the settings behind them.
    EXPECT_FALSE(next.Window()->m_soundToggle->isOn());
    EXPECT_FALSE(next.Window()->vibrationToggle->isOn());
}

}  // namespace
}  // namespace game
