// Pictures of the villager cards as a player meets them: the deck on a portrait phone and in a
// landscape window, and a card dragged over trees with the spot lit under the finger. Written to
// $HEARTHOLD_SCREENSHOT_DIR when it is set (docs/screenshots holds the ones in the repository).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WindowFrontEnd.h"
#include "content/WorldLook.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/map/NavigationSpotIndicator.h"
#include "game/villagers/CharacterDirector.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/VillagersManager.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/Finger.h"
#include "tests/support/GameHarness.h"

namespace content {
namespace {

using engine::Vec2;

std::filesystem::path ShotFile(const std::string& name) {
    const char* directory = std::getenv("HEARTHOLD_SCREENSHOT_DIR");
    const std::filesystem::path folder = directory
                                             ? std::filesystem::path(directory)
                                             : std::filesystem::temp_directory_path() / "hearthold-shots";
    std::filesystem::create_directories(folder);
    return folder / name;
}

Vec2 CardCentre(const game::OptionCard& card) {
    const engine::RectTransform& rect = *card.backgroundImage->GetComponent<engine::RectTransform>();
    Vec2 centre(0.0f);
    for (const Vec2& corner : rect.CanvasCorners())
        centre += corner * 0.25f;
    return *rect.canvas()->CanvasToScreen(centre);
}

class DeckScreenshotTest : public testing_support::OffscreenGlTest {
protected:
    void Start(glm::ivec2 screen) {
        size = screen;
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(Vec2(size)));
        game.scene().CreateGameObject("WorldLook").AddComponent<WorldLook>();
        game.RunFor(1.0);
        for (int i = 0; i < 2; ++i)
            game::VillagersManager::Current()->SpawnVillager();
        game.RunFor(2.0);
    }
    void Save(const std::string& name) {
        const std::filesystem::path file = ShotFile(name);
        app::SaveScreenshot(game.scene(), size, file);
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << file;
    }

    testing_support::GameHarness game;
    glm::ivec2 size{0};
};

TEST_F(DeckScreenshotTest, TheDeckInPortrait) {
    Start({720, 1280});
    ASSERT_EQ(game::DeckManager::Instance->Cards().size(), 3u);
    Save("deck-portrait.png");
}

TEST_F(DeckScreenshotTest, TheDeckInLandscape) {
    Start({1280, 720});
    ASSERT_EQ(game::DeckManager::Instance->Cards().size(), 3u);
    Save("deck-landscape.png");
}

TEST_F(DeckScreenshotTest, ACardDraggedOverTreesLightsTheSpot) {
    Start({720, 1280});
    // The lit ring's tree that stands nearest the camera's view of the middle of the screen.
    testing_support::Finger finger(game);
    const game::HarvestableObject* tree = nullptr;
    float best = 1e9f;
    for (const game::HarvestableObject* candidate : game.scene().FindAll<game::HarvestableObject>()) {
        if (!game::MapManager::Instance->InFireRadius(candidate->transform().position()))
            continue;
        const float off =
            glm::distance(finger.OnScreen(candidate->transform().position()), Vec2(360.0f, 560.0f));
        if (off < best) {
            best = off;
            tree = candidate;
        }
    }
    ASSERT_NE(tree, nullptr);
    // A tree stands on ground nobody walks on: the finger aims at its fire side.
    const engine::Vec3 at = tree->transform().position();
    const Vec2 seen = finger.OnScreen(at - glm::normalize(engine::Vec3(at.x, 0.0f, at.z)) * 1.5f);
    const float lift = game::CharacterDirector::kDefaultScreenOffset * static_cast<float>(size.x);
    finger.DragTo(CardCentre(*game::DeckManager::Instance->Cards().front()), Vec2(seen.x, seen.y + lift), 25);
    game.RunFor(0.4);
    const auto& spot = *game.scene().FindFirst<game::CharacterDirector>()->TargetSpotObject();
    ASSERT_TRUE(spot.activeSelf());
    const auto& indicator = *spot.GetComponent<game::NavigationSpotIndicator>();
    EXPECT_TRUE(indicator.IsActive());
    EXPECT_GT(indicator.WoodCount(), 0);
    EXPECT_GT(indicator.GlowingCount(), 0u);
    Save("deck-drag-spot.png");
    finger.Release();
}

}  // namespace
}  // namespace content
