/*
 * Builds a five-square progress bar in a bare engine and checks which squares are lit after
 * SetLevel. A square has two images, and Lit() reads the state from the segments while checking
 * that the images agree with it. No frames are run, so a level has to take effect within the call
 * itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/ui/FillingSquareProgressBar.h"

namespace game {
namespace {

// A bar of five squares, each with its lit and its unlit image.
class SegmentedBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scene();
        bar = &scene.CreateGameObject("Bar").AddComponent<FillingSquareProgressBar>();
        for (int i = 0; i < 5; ++i) {
            // Squares hang under the bar and images under their square. The engine owns them all;
            // the test keeps only the bar pointer.
            engine::GameObject& square =
                scene.CreateGameObject("Square" + std::to_string(i), &bar->transform());
            auto& segment = square.AddComponent<FillingSquareProgressBarSegment>();
            segment.activeImage = scene.CreateGameObject("Lit", &square.transform());
            segment.inactiveImage = scene.CreateGameObject("Unlit", &square.transform());
            // Places are counted by position in this list, so squares must be added from first to
            // last.
            bar->_BarSegment.emplace_back(segment);
        }
    }
    // Which squares are lit, checked against the images they show.
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& segment : bar->_BarSegment) {
            // Exactly one of the two images may show; both or neither would be a broken square.
            EXPECT_NE(segment->activeImage->activeSelf(), segment->inactiveImage->activeSelf());
            EXPECT_EQ(segment->IsActive(), segment->activeImage->activeSelf());
            lit.push_back(segment->IsActive());
        }
        return lit;
    }

    engine::Engine engine;
    FillingSquareProgressBar* bar = nullptr;
};

TEST_F(SegmentedBarTest, ALevelLightsTheSquaresUpToItsPlaceAndTheNextRoundStartsAgain) {
    struct Case {
        int level;
        std::vector<bool> lit;
    };
    // The place is the level modulo 5, and the squares up to and including it are lit. Level 4
    // fills the bar, level 5 gives place 0 and so one square, and level 7 gives place 2 and so
    // three.
    const Case cases[] = {
        {0, {true, false, false, false, false}}, {2, {true, true, true, false, false}},
        {4, {true, true, true, true, true}},     {5, {true, false, false, false, false}},
        {7, {true, true, true, false, false}},
    };
    // The same bar goes through all levels, so the step from 4 to 5 also proves that squares are
    // switched off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        bar->SetLevel(c.level);
        EXPECT_EQ(Lit(), c.lit);
        // The full level is kept, not the place in the round: 7 stays 7, not 2.
        EXPECT_EQ(bar->currentLevelUnit, c.level);
    }
}

TEST_F(SegmentedBarTest, ANegativeLevelChangesNothing) {
    bar->SetLevel(3);
    // A plain modulo of -1 is -1 in C++, which is no valid place. The call must leave both the
    // squares and the stored level at 3.
    bar->SetLevel(-1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
    EXPECT_EQ(bar->currentLevelUnit, 3);
    // Switching one segment directly must swap its two images without help from the bar.
    bar->_BarSegment.front()->SetInactiveSegment();
    EXPECT_FALSE(bar->_BarSegment.front()->activeImage->activeSelf());
    EXPECT_TRUE(bar->_BarSegment.front()->inactiveImage->activeSelf());
}

}  // namespace
}  // namespace game
