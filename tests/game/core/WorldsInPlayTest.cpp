// The shipped worlds as a player moves through them: each keeps its own money, reserves and chain,
// and the last one's completion opens the end-game window with the time played.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoint.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/FireplaceController.h"
#include "game/camera/CameraController.h"
#include "game/core/EndGameWindow.h"
#include "game/core/GameManager.h"
#include "game/core/GameWindowDirectory.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReservesManager.h"
#include "game/persistence/SaveManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using testing_support::GameHarness;

// Starts from World::Current on each call, so it gives the reserve of the world now in play. A
// pointer kept across a switch would belong to the old world.
Reserve* WoodReserve() {
    return World::Current->heartholdWorldInstance()->reservesManager()->GetReserveByType(
        ResourceTypeEnum::Wood);
}

// Gives false when there is no directory or manager yet, so it can be asked at any time.
bool WinScreenOpen() {
    const GameWindowDirectory* windows = GameWindowDirectory::Instance;
    return windows && windows->windowManager &&
           windows->windowManager->IsOpen(GameWindowDirectory::kWinScreen);
}

// Runs long enough for the new world to be in place on return. Callers still assert the index, so
// a switch that came too late shows up there.
void NextWorld(GameHarness& harness) {
    GameManager::Instance->GoToNextWorld();
    harness.RunFor(1.2);
}

// Gives the first world values that differ from zero, moves on, and checks both that the second
// starts from nothing and that the first world's records are untouched.
TEST(WorldsInPlay, EachWorldKeepsItsOwnMoneyReservesAndChainUnderItsIndex) {
    GameHarness harness;
    harness.RunFor(1.0);
    ASSERT_EQ(World::Current->Index(), 0);
    MoneyManager::Instance->AddMoney(300, false, true);
    WoodReserve()->AddResourceInReserve(ResourceTypeEnum::Wood, 4);
    // With an argument this sets the index of the current request. Without one, as below, it reads
    // it.
    World::Current->heartholdWorldInstance()->buildingManager()->CurrentRequestIndex(3);

    NextWorld(harness);
    ASSERT_EQ(World::Current->Index(), 1);
    EXPECT_EQ(World::Current->DisplayName(), "Amberfall");
    EXPECT_EQ(MoneyManager::Instance->balance(), 0) << "a world never played starts with nothing";
    EXPECT_EQ(WoodReserve()->GetResourceCount(), 0);
    EXPECT_EQ(World::Current->heartholdWorldInstance()->buildingManager()->CurrentRequestIndex(), 0);
    // A second, different amount shows that the money goes under index 1 and does not overwrite
    // the 300 under index 0.
    MoneyManager::Instance->AddMoney(70, false, true);

    // The first world's records stay where they were, under its own index.
    EXPECT_EQ(SaveManager::GetMoneySaveData(0).MoneyAmount, 300);
    EXPECT_EQ(SaveManager::GetMoneySaveData(1).MoneyAmount, 70);
    // The world's index is part of each key, which is what keeps the worlds apart in the store.
    EXPECT_EQ(harness.prefs().GetInt("0_RESERVE_WOOD"), 4);
    EXPECT_EQ(harness.prefs().GetInt("1_RESERVE_WOOD"), 0);
    EXPECT_EQ(harness.prefs().GetInt("WORLD_0_BUILDING_CURRENTREQUEST"), 3);
    EXPECT_EQ(harness.prefs().GetInt("WORLD_1_BUILDING_CURRENTREQUEST"), 0);
}

TEST(WorldsInPlay, NothingIsBoughtWithTheLastWorldsMoneyWhileTheNextOneLoads) {
    GameHarness harness;
    harness.RunFor(1.0);
    MoneyManager::Instance->AddMoney(120, false, true);

    GameManager::Instance->GoToNextWorld();
    // Tries to spend on each frame of the switch. The limit of 600 frames, 10 s of game time,
    // turns a switch that hangs into a failure. If no switch had begun, the loop would be skipped
    // and the index check after it would fail.
    for (int frame = 0; GameManager::Instance->IsSwitchingWorld(); ++frame) {
        ASSERT_LT(frame, 600) << "the switch never ended";
        EXPECT_FALSE(MoneyManager::Instance->HasMoneyThenSpend(10));
        harness.RunFor(1.0 / 60.0);
    }
    ASSERT_EQ(World::Current->Index(), 1);
    // The full 120 must still be there, as one accepted purchase would have left 110. The new
    // world must not have inherited it either.
    EXPECT_EQ(SaveManager::GetMoneySaveData(0).MoneyAmount, 120);
    EXPECT_EQ(SaveManager::GetMoneySaveData(1).MoneyAmount, 0);
    EXPECT_TRUE(harness.scene().eventSystem().enabled()) << "the new world takes taps";
}

// The cover between worlds hides the whole interface, the options gear in its corner included.
TEST(WorldsInPlay, TheCoverBetweenWorldsLiesOverTheOptionsGear) {
    GameHarness harness;
    harness.RunFor(1.0);
    engine::GameObject* gear = harness.scene().FindByName("OptionsButton");
    ASSERT_TRUE(gear);
    // Taken while the gear is in plain view, so that the ray later goes through the very spot
    // where it was drawn.
    const std::optional<engine::Vec2> centre =
        engine::ScreenCentreOf(*gear->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(centre);

    GameManager::Instance->GoToNextWorld();
    harness.RunFor(0.5);  // the cover has come in
    ASSERT_TRUE(GameManager::Instance->IsSwitchingWorld());
    // The ray gives what a tap would hit at that point. The hit may be a nested part of the cover,
    // so the loop climbs to the root before comparing names.
    const engine::GameObject* hit = harness.scene().eventSystem().Raycast(*centre);
    ASSERT_TRUE(hit);
    const engine::Transform* top = &hit->transform();
    while (top->parent())
        top = top->parent();
    EXPECT_EQ(top->gameObject().name(), "Transition") << "the gear showed through the cover";
}

TEST(WorldsInPlay, TheNextWorldOpensOnItsFireWhereverTheCameraWasLeft) {
    GameHarness harness;
    harness.RunFor(1.0);
    // Where a pan across a grown fire's reach leaves the camera, far from the next world's small one.
    CameraController::Instance->transform().SetPosition({38.0f, 0.0f, -31.0f});

    NextWorld(harness);
    ASSERT_EQ(World::Current->Index(), 1);
    const FireplaceController* fire = World::Current->heartholdWorldInstance()->fireplaceController();
    ASSERT_NE(fire, nullptr);
    // Only x and z follow the fire. The anchor stays on the ground plane, so y is checked against
    // 0 and not against the fire's height.
    const engine::Vec3 anchor = CameraController::Instance->transform().position();
    const engine::Vec3 heart = fire->transform().position();
    EXPECT_NEAR(anchor.x, heart.x, 1e-3f);
    EXPECT_NEAR(anchor.z, heart.z, 1e-3f);
    EXPECT_EQ(anchor.y, 0.0f);
}

// Completes the first world to show that nothing opens, then does the same in the third and reads
// the window.
TEST(WorldsInPlay, OnlyTheLastWorldsCompletionOpensTheEndGameWindowWithTheTimePlayed) {
    GameHarness harness;
    harness.RunFor(1.0);
    World::Current->SetCompletionPercentage(1.0f);
    harness.RunFor(0.5);
    EXPECT_FALSE(WinScreenOpen()) << "world 1 of 3 leads on to the next world instead";

    NextWorld(harness);
    NextWorld(harness);
    ASSERT_EQ(World::Current->Index(), 2);
    ASSERT_TRUE(GameManager::Instance->IsLastWorld());
    // Arriving in the last world is not enough. The window waits for its completion.
    EXPECT_FALSE(WinScreenOpen());
    harness.RunFor(60.0);
    World::Current->SetCompletionPercentage(1.0f);
    harness.RunFor(0.5);
    ASSERT_TRUE(WinScreenOpen());

    const auto* window = dynamic_cast<const EndGameWindow*>(
        GameWindowDirectory::Instance->windowManager->Find(GameWindowDirectory::kWinScreen));
    ASSERT_TRUE(window && window->playTimeLabel_);
    // The waits up to the completion add up to 1 + 0.5 + 1.2 + 1.2 + 60 = 63.9 s, shown in whole
    // seconds as 1min 3s. Changing a wait above, or the one in NextWorld, can change this text.
    EXPECT_EQ(window->playTimeLabel_->text(), "Time played: 1min 3s");

    // Its one button closes it, and play goes on in the finished world.
    window->m_endGameButton->onClick.Invoke();
    harness.RunFor(0.5);
    EXPECT_FALSE(WinScreenOpen());
    // Reports completion a second time in the same visit, which must not bring the window back.
    World::Current->SetCompletionPercentage(1.0f);
    harness.RunFor(0.5);
    EXPECT_FALSE(WinScreenOpen()) << "shown once per visit of the last world";
}

}  // namespace
}  // namespace game
