/*
 * Exercises the lending of harvesting canvases from a pool to trees that have none of their own.
 * The fixture builds one ring of three trees, hands the map its pool and pairs a villager with
 * each tree; linking a villager makes the tree borrow a canvas, and removing the link starts a
 * pop-out that ends with the canvas back in the pool. The tests follow the same canvas object from
 * tree to tree, so they compare pointers and the pool's made and available counts.
 */
#include <gtest/gtest.h>

#include "game/map/HarvestingCanvasPool.h"
#include "tests/game/map/MapFixture.h"

namespace game {
namespace {

using Type = HarvestableObjectTypeEnum;

// A ring of trees without canvases of their own, and the map's pool of canvases.
class HarvestingCanvasPoolTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        MapManager& map = AddMap(Rings({20.0f}, 3), Harvestable(Type::Tree, wood, 3, 9, 9.0f, false));
        pool = &engine.scene()
                    .CreateGameObject("Canvases", &map.gameObject().transform())
                    .AddComponent<HarvestingCanvasPool>(
                        engine::Template("Canvas", [](engine::GameObject& holder) { BuildCanvas(holder); }));
        // Set before the first frame, because that frame generates the trees and they were built
        // without a canvas.
        map.harvestingCanvasPool = engine::Handle<HarvestingCanvasPool>(*pool);
        runner.RunFrames(1);
        for (const auto& tree : map.mapAreas[0].spawnedTrees)
            trees.push_back(tree.get());
        ASSERT_EQ(trees.size(), 3u);
        for (std::size_t i = 0; i < trees.size(); ++i) {
            // This only prepares what the villager answers when asked; the tree learns of the
            // villager through AddVillagerLink in Work.
            workers[i].target = trees[i];
            workers[i].harvesting = true;
        }
    }

    // The villager starts or stops working on tree `i`.
    void Work(std::size_t i, bool on) {
        if (on)
            trees[i]->AddVillagerLink(workers[i]);
        else
            trees[i]->RemoveVillagerLink(workers[i]);
    }

    HarvestingCanvasPool* pool = nullptr;
    std::vector<HarvestableObject*> trees;
    TestVillager workers[3];
};

TEST_F(HarvestingCanvasPoolTest, TreesBeingWorkedOnBorrowACanvasOverThemAndGiveItBackOncePoppedOut) {
    EXPECT_EQ(pool->made(), 0u) << "a forest standing still holds no canvas";
    EXPECT_FALSE(trees[0]->MyHarvestingCanvas);

    Work(0, true);
    Work(1, true);
    HarvestingCanvas* first = trees[0]->MyHarvestingCanvas.get();
    HarvestingCanvas* second = trees[1]->MyHarvestingCanvas.get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool->made(), 2u);
    EXPECT_TRUE(first->currentStateActive());
    EXPECT_EQ(first->harvestIconImage->sprite, "Wood");
    const engine::Vec3 above = trees[0]->transform().position() + engine::Vec3(0.0f, 3.0f, 0.0f);
    EXPECT_NEAR(glm::length(first->transform().position() - above), 0.0f, 1e-4f);

    // The two checks bracket the pop-out: after 0.1 s the canvas is still out, and after 0.25 s in
    // total it is back.
    Work(0, false);
    runner.RunFor(0.1);
    EXPECT_EQ(pool->available(), 0u) << "still popping out over its tree";
    runner.RunFor(0.15);
    EXPECT_EQ(pool->available(), 1u);
    EXPECT_FALSE(trees[0]->MyHarvestingCanvas) << "the tree no longer points at a canvas it gave back";
    EXPECT_FALSE(first->harvestingProgressUI->enabled());

    Work(2, true);
    EXPECT_EQ(trees[2]->MyHarvestingCanvas.get(), first) << "the free canvas serves the next tree";
    EXPECT_EQ(pool->made(), 2u);
    const engine::Vec3 overThird = trees[2]->transform().position() + engine::Vec3(0.0f, 3.0f, 0.0f);
    EXPECT_NEAR(glm::length(first->transform().position() - overThird), 0.0f, 1e-4f);
    trees[2]->UpdateHarvestingCanvas(0.2f);
    trees[0]->UpdateHarvestingCanvas(0.9f);  // no canvas now: nothing it could move
    runner.RunFrames(1);
    EXPECT_GT(first->fillAmount(), 0.0f);
}

TEST_F(HarvestingCanvasPoolTest, ACanvasWantedAgainWhilePoppingOutStaysAndADestroyedTreeGivesItsBack) {
    Work(0, true);
    HarvestingCanvas* canvas = trees[0]->MyHarvestingCanvas.get();
    Work(0, false);
    runner.RunFor(0.1);
    Work(0, true);
    // Together with the 0.1 s above this exceeds the 0.25 s after which the other test finds a
    // canvas returned, so a pop-out that had not been cancelled would have ended by now.
    runner.RunFor(0.3);
    EXPECT_EQ(trees[0]->MyHarvestingCanvas.get(), canvas);
    EXPECT_TRUE(canvas->lent());
    EXPECT_FLOAT_EQ(canvas->pivot->transform().localScale().x, 1.0f);

    engine.scene().Destroy(trees[0]->gameObject());
    runner.RunFrames(1);
    // One frame is enough here: a destroyed tree returns its canvas already shrunk to scale 0,
    // ready for the next tree to borrow.
    EXPECT_EQ(pool->available(), 1u);
    EXPECT_FALSE(canvas->lent());
    EXPECT_FLOAT_EQ(canvas->pivot->transform().localScale().x, 0.0f);
    Work(1, true);
    EXPECT_EQ(trees[1]->MyHarvestingCanvas.get(), canvas);
    EXPECT_EQ(pool->made(), 1u);
}

}  // namespace
}  // namespace game
