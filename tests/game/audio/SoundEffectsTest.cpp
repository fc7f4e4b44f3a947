/*
 * Checks that events in a running game reach the audio device as the right clips, with the right
 * volume, pitch, pan and voice limit. Each test starts a GameHarness and reads back what the null
 * audio device recorded. Two tests leave the playing to an AutoplayPlayer, one plays a sound at
 * chosen places on the screen, and one moves on to the second world and triggers its objects
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AutoplayPlayer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundEffects.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/ResourceCollector.h"
#include "game/map/HarvestableObject.h"
#include "game/persistence/PlayerSettings.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

// Needs a live SoundEffects instance, so a harness must be set up first. The reference cast throws
// if the device is of another kind, instead of giving a null to check.
engine::NullAudioDevice& Heard() {
    return dynamic_cast<engine::NullAudioDevice&>(SoundEffects::Instance->device());
}

int Count(SoundId id) {
    return Heard().PlayCount(std::string(SoundName(id)));
}

TEST(SoundEffects, APlayedGameSoundsEachOfItsMoments) {
    GameHarness game;
    game.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
    game.RunFor(0.5);
    ASSERT_NE(SoundEffects::Instance, nullptr);
    int completed = 0;
    // Completions are counted independently of the sounds, so the BuildComplete clips can be
    // matched one for one. A building completed before this subscription would break that match.
    BuildingManager::Current()->OnBuildingCompleted.Subscribe(
        [&](BuildingElementTypeEnum, int, int) { ++completed; });
    // Long enough for the fire to reach the first stones and a villager to work one.
    game.RunFor(300.0);

    EXPECT_GT(Count(SoundId::Chop), 0);
    EXPECT_GT(Count(SoundId::StoneHit), 0);
    EXPECT_GT(Count(SoundId::Unload), 0);
    EXPECT_GT(completed, 0);
    EXPECT_EQ(Count(SoundId::BuildComplete), completed);
    // A building may still be under way when the run ends, so starts can outnumber completions.
    EXPECT_GE(Count(SoundId::BuildStart), completed);
    EXPECT_GT(Count(SoundId::Coin), 0);
    EXPECT_GT(Count(SoundId::Button), 0) << "autoplay presses the build button";
    // Every play as its sound is tuned: its volume at most, its pitch within the jitter.
    for (const auto& played : Heard().played()) {
        const SoundTuning& tuned = game.content().sounds[*SoundByName(played.clip)];
        EXPECT_GT(played.params.volume, 0.0f) << played.clip;
        EXPECT_LE(played.params.volume, tuned.volume) << played.clip;
        // The jitter is a share of the pitch, not a fixed amount: pitch 1.5 with jitter 0.1 allows
        // 1.35 to 1.65.
        EXPECT_NEAR(played.params.pitch, tuned.pitch, tuned.pitch * tuned.pitchJitter + 1e-6f) << played.clip;
        EXPECT_EQ(played.params.maxVoicesOfClip, tuned.voices) << played.clip;
    }
}

TEST(SoundEffects, TheSoundSettingSilencesEverythingAtOnceAndBringsItBack) {
    GameHarness game;
    game.scene().CreateGameObject("Autoplay").AddComponent<app::AutoplayPlayer>();
    PlayerSettings& settings = *PlayerSettings::Instance;
    settings.SetSoundsOn(false);
    game.RunFrames(1);
    EXPECT_TRUE(Heard().muted()) << "what plays is cut off too";
    game.RunFor(40.0);
    // Forty seconds of autoplay must leave no clip recorded, while twenty are enough for a chop
    // once sound is back on.
    EXPECT_TRUE(Heard().played().empty());

    settings.SetSoundsOn(true);
    // Played before a frame has run since the switch, so Play has to go by the setting itself; the
    // device's mute is looked at only after the next frame.
    SoundEffects::Instance->Play(SoundId::Button);
    EXPECT_EQ(Count(SoundId::Button), 1) << "the press that switched sound on is heard";
    game.RunFrames(1);
    EXPECT_FALSE(Heard().muted());
    game.RunFor(20.0);
    EXPECT_GT(Count(SoundId::Chop), 0);
}

TEST(SoundEffects, ThingsInTheWorldArePannedByTheirPlaceOnScreenAndQuieterOffIt) {
    GameHarness game;
    game.RunFor(0.5);
    const engine::Camera& camera = *game.scene().mainCamera();
    const SoundsTuning& tuning = game.content().sounds;
    const float volume = tuning[SoundId::Chop].volume;
    struct Case {
        engine::Vec2 screen;  ///< share of the viewport
        float volume;
        float pan;
    };
    // Pan follows x alone and reaches kPanWidth at the side edges: at 0.75 of the width it is
    // (0.75 - 0.5) * 2 = 0.5 of that. At 2.0 the same sum would give 3, so it is held at the
    // limit. Leaving the view on either axis multiplies the volume by offscreenVolume.
    const Case cases[] = {
        {{0.5f, 0.5f}, volume, 0.0f},
        {{0.0f, 0.5f}, volume, -SoundEffects::kPanWidth},
        {{0.75f, 0.2f}, volume, 0.5f * SoundEffects::kPanWidth},
        {{2.0f, 0.5f}, volume * tuning.offscreenVolume, SoundEffects::kPanWidth},
        {{0.5f, -1.0f}, volume * tuning.offscreenVolume, 0.0f},
    };
    for (const Case& c : cases) {
        Heard().Forget();
        // The share is scaled to pixels and then placed at depth 20, giving a world point that
        // projects back to that spot.
        SoundEffects::Instance->PlayAt(SoundId::Chop,
                                       camera.ScreenToWorldPoint(c.screen * camera.viewport, 20.0f));
        ASSERT_EQ(Heard().played().size(), 1u);
        const engine::VoiceParams& played = Heard().played().front().params;
        EXPECT_NEAR(played.volume, c.volume, 1e-4f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(played.pan, c.pan, 1e-3f) << c.screen.x << ", " << c.screen.y;
    }
}

TEST(SoundEffects, TheNextWorldIsHeardAsTheFirstWas) {
    // The shipped game, from its first world into its second.
    GameHarness harness(engine::Prefs::InMemory());
    harness.RunFor(10.0);
    EXPECT_GT(Count(SoundId::Chop), 0);
    GameManager::Instance->GoToNextWorld();
    harness.RunFor(2.0);
    ASSERT_EQ(World::Current->Index(), 1);
    // Drops what was heard up to here, so the exact counts below cover only the strikes and
    // unloads made by this test.
    Heard().Forget();

    // Strike the new world's first tree and stone, and put a load down at each of its drop zones.
    int collectors = 0;
    for (ResourceCollector* collector : harness.scene().FindAll<ResourceCollector>(true)) {
        collector->FeedbackCallback(ResourceTypeEnum::Wood, 3, collector->transform());
        ++collectors;
    }
    for (const HarvestableObjectTypeEnum type :
         {HarvestableObjectTypeEnum::Tree, HarvestableObjectTypeEnum::Stone}) {
        for (HarvestableObject* object : harness.scene().FindAll<HarvestableObject>()) {
            // An empty object is passed over, and the break stops at the first one with something
            // left, so each type is struck exactly once.
            if (object->HarvestableObjectType() == type && object->CurrentAmount() > 0) {
                object->HarvestResource(object->transform(), 1);
                break;
            }
        }
    }
    EXPECT_EQ(Count(SoundId::Chop), 1);
    EXPECT_EQ(Count(SoundId::StoneHit), 1);
    EXPECT_GT(collectors, 0);
    EXPECT_EQ(Count(SoundId::Unload), collectors) << "the old world's drop zones are gone, not heard twice";
}

}  // namespace
}  // namespace game
