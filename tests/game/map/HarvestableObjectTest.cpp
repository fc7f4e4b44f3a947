/*
 * Checks the life of a harvestable object: hits lower its amount, and the amount drives the
 * visible stage, the saved record, the linked villagers and the canvas. Most tests set up one
 * object through the map fixture, hit it and look at what the hit returned and changed. An amount
 * already recorded in the save document takes the place of the object's initial one, so tests that
 * need a given start file a record before the setup. Saving has two steps: the document in memory
 * changes with the hit, and the preferences receive it later on a timer. Animated parts are
 * checked by running frames for a set time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/game/map/MapFixture.h"

namespace game {
namespace {

using Type = HarvestableObjectTypeEnum;

// Which stages are showing, by index.
std::vector<int> ShownStages(const HarvestableObject& object) {
    // A negative index means no stage is showing. The result is a list so that "none" and "one"
    // can be compared in the same way.
    if (object.visualStages.shown < 0)
        return {};
    return {object.visualStages.shown};
}

class HarvestableObjectTest : public MapTest {
protected:
    engine::Transform& villager() { return engine.scene().CreateGameObject("Villager").transform(); }
};

TEST_F(HarvestableObjectTest, FiveHitsEmptyAFreshObjectOfFiveOnceAndForAll) {
    std::vector<std::pair<Type, int>> harvested;
    // Subscribed before the object is set up and hit, so that no event can be missed.
    World::Current->heartholdWorldInstance()->OnHarvested.Subscribe(
        [&harvested](Type type, int value) { harvested.emplace_back(type, value); });
    HarvestableObject& tree = SetUpAlone(Tree(3, 5, 5.0f), 1, 4);
    engine::Transform& from = villager();

    for (int hit = 1; hit <= 5; ++hit) {
        EXPECT_EQ(tree.HarvestResource(from, 1), 1) << hit;
        // Every hit updates the document at once; the store takes it within kDocumentInterval.
        EXPECT_EQ(SaveManager::Instance->GetHarvestableData(Type::Tree, kWorld, 1, 4)->amountOfResourceLeft,
                  5 - hit)
            << hit;
        // The event belongs to the emptying hit alone: hits 1 to 4 leave the list empty.
        EXPECT_EQ(harvested.size(), hit == 5 ? 1u : 0u) << hit;
    }
    EXPECT_EQ(harvested, (std::vector<std::pair<Type, int>>{{Type::Tree, 0}}));
    // 660 frames of 1/60 s make 11 s of game time, enough for the delayed write to reach the
    // preferences before the stored amount is read.
    for (int frame = 0; frame < 60 * 11; ++frame)
        engine.Frame(engine::ToMicros(1.0 / 60.0));
    EXPECT_EQ(StoredAmount(Type::Tree, 1, 4), 0);
    EXPECT_EQ(analytics->NamesStartingWith("Harvesting:"),
              std::vector<std::string>{"Harvesting:Tree:TreeHarvested_1"});
    // An empty object shows no stage, and it also stops blocking: both its obstacle and its
    // collider are off.
    EXPECT_TRUE(ShownStages(tree).empty());
    EXPECT_FALSE(tree.myNavigationObstacle->enabled());
    EXPECT_FALSE(tree.myCollider->enabled());

    const std::string document = prefs->GetString(SaveContainer::kStorageKey);
    // With the key gone, a write made during the next hit would bring it back and be noticed.
    prefs->DeleteKey(SaveContainer::kStorageKey);
    EXPECT_EQ(tree.HarvestResource(from, 1), 0);
    EXPECT_FALSE(prefs->HasKey(SaveContainer::kStorageKey)) << "a hit on an empty object saves nothing";
    EXPECT_EQ(harvested.size(), 1u);
    EXPECT_EQ(analytics->NamesStartingWith("Harvesting:").size(), 1u);
    EXPECT_EQ(save().progression.treeHarvestedCount, 1);
}

TEST_F(HarvestableObjectTest, AHitLargerThanWhatIsLeftTakesOnlyWhatIsLeft) {
    HarvestableObject& rock = SetUpAlone(Harvestable(Type::Stone, stone, 3, 3, 6.0f));
    // Asked for 5 with 3 left, the hit answers 3, so the villager is never credited with more than
    // was there.
    EXPECT_EQ(rock.HarvestResource(villager(), 5), 3);
    EXPECT_EQ(rock.CurrentAmount(), 0);
    EXPECT_EQ(analytics->NamesStartingWith("Harvesting:"),
              std::vector<std::string>{"Harvesting:Stone:StoneHarvested_1"});
}

TEST_F(HarvestableObjectTest, StageIsTheNearestShareOfTheStagesWithTiesToEven) {
    // The stage is amount / initialAmount x (stages - 1), rounded with halves to even. For 3
    // stages, 7 of 10 gives 1.4, so stage 1, and 8 gives 1.6, so stage 2. For 4 stages, 5 of 6
    // gives 2.5, so 2; 3 gives 1.5, also 2; and 1 gives 0.5, so 0.
    const struct {
        int stages, initialAmount, amount, stage;
    } cases[] = {
        {3, 10, 10, 2}, {3, 10, 8, 2}, {3, 10, 7, 1}, {3, 10, 3, 1}, {3, 10, 2, 0}, {3, 10, 1, 0},
        {4, 6, 6, 3},   {4, 6, 5, 2},  {4, 6, 3, 2},  {4, 6, 2, 1},  {4, 6, 1, 0},
    };
    int index = 0;
    for (const auto& one : cases) {
        // The stored record is what a restart finds; the stage follows it from the start.
        SaveManager::AddOrUpdateHarvestableData({Type::Tree, kWorld, 0, index, one.amount}, false);
        // The index moves on only here, after the record was filed under it. A new index for each
        // case keeps one case from finding the record of another.
        const HarvestableObject& tree = SetUpAlone(Tree(one.stages, one.initialAmount), 0, index++);
        EXPECT_EQ(ShownStages(tree), std::vector<int>{one.stage})
            << one.amount << " of " << one.initialAmount << " on " << one.stages << " stages";
    }
}

TEST_F(HarvestableObjectTest, StoredRecordDecidesTheStartAndStaysWithinTheObject) {
    // Stored amounts are held between 0 and the initial 10: 14 becomes 10 and -3 becomes 0. Zero
    // is a valid record of an emptied object, not a missing one.
    const struct {
        int stored, amount;
        bool standing;
    } cases[] = {{2, 2, true}, {0, 0, false}, {14, 10, true}, {-3, 0, false}};
    int index = 0;
    for (const auto& one : cases) {
        SaveManager::AddOrUpdateHarvestableData({Type::Tree, kWorld, 0, index, one.stored}, false);
        const HarvestableObject& tree = SetUpAlone(Tree(3, 10), 0, index);
        EXPECT_EQ(tree.CurrentAmount(), one.amount) << one.stored;
        EXPECT_EQ(tree.objectData().amountOfResourceLeft, one.amount) << one.stored;
        // The document is read again because setup writes the corrected amount back: a stored 14
        // must now read 10 there as well.
        EXPECT_EQ(
            save()
                .progression.harvestableDataDict.Find(HarvestableData::KeyOf(Type::Tree, kWorld, 0, index))
                ->amountOfResourceLeft,
            one.amount)
            << "the record is kept consistent with the object";
        EXPECT_EQ(ShownStages(tree).size(), one.standing ? 1u : 0u) << one.stored;
        EXPECT_EQ(tree.myCollider->enabled(), one.standing) << one.stored;
        EXPECT_FALSE(tree.myNavigationObstacle->enabled()) << "off until the map is complete";
        ++index;
    }
}

TEST_F(HarvestableObjectTest, AnUntouchedObjectFilesNoRecordUntilItsFirstHit) {
    HarvestableObject& tree = SetUpAlone(Tree(3, 7), 3, 9);
    // The key joins type, world and the object's two indices. No record under it means the object
    // still has its full initial amount.
    EXPECT_EQ(save().progression.harvestableDataDict.Find("0_2_3_9"), nullptr);
    // The object has complete data of its own even though the document holds none.
    EXPECT_EQ(tree.objectData(), (HarvestableData{Type::Tree, kWorld, 3, 9, 7}));
    EXPECT_FALSE(tree.HasBeenHit());
    EXPECT_EQ(tree.MyHarvestingCanvas->harvestIconImage->sprite, "Wood");

    tree.HarvestResource(villager(), 1);
    const HarvestableData* record = save().progression.harvestableDataDict.Find("0_2_3_9");
    // Fatal on failure, because the record is dereferenced next.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, (HarvestableData{Type::Tree, kWorld, 3, 9, 6}));
}

// A forest far larger than any world: only what was hit is in the document, which stays well
// under the reader's limit, and a restart finds every hit tree as it was left.
TEST_F(HarvestableObjectTest, ALargeForestSavesADocumentThatReadsBack) {
    constexpr int kTrees = 12000;
    // Built with only a resource and an amount, without stages, collider or canvas, which keeps
    // 12000 of them cheap and shows that an object works without those parts.
    const engine::Template bare("Tree", [this](engine::GameObject& root) {
        auto& object = root.AddComponent<HarvestableObject>();
        object.resourceData = &wood;
        object.initialAmount = 5;
    });
    std::vector<HarvestableObject*> trees;
    for (int i = 0; i < kTrees; ++i)
        trees.push_back(&SetUpAlone(bare, i / 1000, i % 1000));
    engine::Transform& from = villager();
    for (const int hit : {0, 4321, kTrees - 1})
        trees[static_cast<std::size_t>(hit)]->HarvestResource(from, 2);

    // Waits out the write interval, with half a second to spare, before reading the stored text.
    runner.RunFor(engine::ToSeconds(SaveManager::kDocumentInterval) + 0.5);
    const std::string document = prefs->GetString(SaveContainer::kStorageKey);
    EXPECT_LT(document.size(), SaveContainer::kMaxDocumentBytes / 100);
    std::string error;
    const auto stored = SaveContainer::FromJson(document, {}, &error);
    ASSERT_NE(stored, nullptr) << error;
    // Three of the 12000 trees were hit, so three records are stored.
    EXPECT_EQ(stored->progression.harvestableDataDict.size(), 3u);

    // The next start: a new document manager reads the stored one, and the trees follow it.
    engine.scene().Destroy(SaveManager::Instance->gameObject());
    // A frame runs between the two managers so that the old one is gone before its successor takes
    // over.
    runner.RunFrames(1);
    engine.scene().CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
    for (const int index : {0, 1, 4321}) {
        auto& tree = *engine.scene().Instantiate(bare).GetComponent<HarvestableObject>();
        // The same indices must be given again, as they are what leads a new tree to its stored
        // record.
        tree.SetData(kWorld, index / 1000, index % 1000);
        // Trees 0 and 4321 lost 2 of 5 and come back with 3. Tree 1 was never hit, has no record
        // and starts at 5.
        EXPECT_EQ(tree.CurrentAmount(), index == 1 ? 5 : 3) << index;
    }
}

// Set up in the cold it wears its snow at once; when the fire comes to reach it, the snow shrinks
// away and grass grows in, each after a random 0.2 to 0.5 s and over 2 s.
TEST_F(HarvestableObjectTest, ItsSnowAndGrassFollowTheFiresReach) {
    fire.radius = 10.0f;
    MapManager& map = AddMap(Rings({10.0f, 30.0f}, 0), Tree());
    engine::GameObject& placed = engine.scene().Instantiate(
        Tree(), engine::Vec3(25.0f, 0.0f, 0.0f), engine::kIdentityRotation, &worldRoot->transform());
    const HarvestableObject& tree = *placed.GetComponent<HarvestableObject>();
    // The object is placed by hand, so it has to be entered in the map's list for the map's snow
    // refresh to find it.
    map.placedHarvestables.push_back(
        {engine::Handle<HarvestableObject>(placed.GetComponent<HarvestableObject>()), 0});
    runner.RunFrames(1);
    const DynamicMapElementLook& snow = tree.snowMapElementSetter;
    const DynamicMapElementLook& ground = tree.groundMapElementSetter;
    EXPECT_TRUE(snow.isFrozen());
    EXPECT_TRUE(snow.shown() && snow.scale() == 1.0f);
    EXPECT_TRUE(!ground.shown() && ground.scale() == 0.0f);

    fire.radius = 30.0f;
    map.UpdateSnowVisual();
    // 0.15 s is less than the shortest delay of 0.2 s, so the state has changed but neither scale
    // has moved.
    runner.RunFor(0.15);
    EXPECT_FALSE(snow.isFrozen());
    EXPECT_EQ(snow.scale(), 1.0f) << "not before its delay";
    EXPECT_TRUE(ground.shown()) << "grass shows, to grow in from nothing";
    EXPECT_EQ(ground.scale(), 0.0f);
    // Now 1.55 s after the refresh: even a delay of 0.5 s has passed, but even one of 0.2 s would
    // not finish before 2.2 s, so both parts are midway.
    runner.RunFor(1.4);
    EXPECT_GT(ground.scale(), 0.0f);
    EXPECT_LT(snow.scale(), 1.0f);
    // This makes 2.55 s, just past the latest possible end at 0.5 + 2 s.
    runner.RunFor(1.0);
    EXPECT_TRUE(!snow.shown() && snow.scale() == 0.0f);
    EXPECT_TRUE(ground.shown() && ground.scale() == 1.0f);
    map.UpdateSnowVisual();
    // Longer than the longest delay, so a growth wrongly begun again would show as a scale below
    // 1.
    runner.RunFor(0.6);
    EXPECT_EQ(ground.scale(), 1.0f) << "a second refresh finds no change";
}

TEST_F(HarvestableObjectTest, LinkedVillagersShowTheCanvasAndAreAllToldWhenItRunsOut) {
    HarvestableObject& tree = SetUpAlone(Tree(3, 2));
    TestVillager first, second, idle;
    for (TestVillager* villager : {&first, &second, &idle}) {
        villager->target = &tree;
        tree.AddVillagerLink(*villager);
    }
    // A link alone makes the object not free, while the count takes in only linked villagers that
    // are harvesting. That is why the count is 0 with three links.
    EXPECT_FALSE(tree.IsFree());
    EXPECT_EQ(tree.GetVillagerCount(), 0);
    EXPECT_FALSE(tree.MyHarvestingCanvas->currentStateActive());

    first.harvesting = second.harvesting = true;
    // The flags above are plain fields the object cannot see changing, so it has to be told to
    // bring the canvas in line.
    tree.HarvestingCanvasStateUpdate();
    EXPECT_EQ(tree.GetVillagerCount(), 2);
    EXPECT_TRUE(tree.MyHarvestingCanvas->currentStateActive());

    engine::Transform& from = villager();
    tree.HarvestResource(from, 1);
    // The first hit leaves 1 of 2, and nobody is told while something remains.
    EXPECT_EQ(first.unlinkCalls + second.unlinkCalls + idle.unlinkCalls, 0);
    tree.HarvestResource(from, 1);
    // Each one unlinks while it is told: none may be skipped as the list shrinks.
    EXPECT_EQ((std::vector<int>{first.unlinkCalls, second.unlinkCalls, idle.unlinkCalls}),
              (std::vector<int>{1, 1, 1}));
    // The villagers removed their links while being told, which frees the object and closes the
    // canvas without a further call.
    EXPECT_TRUE(tree.IsFree());
    EXPECT_FALSE(tree.MyHarvestingCanvas->currentStateActive());
}

TEST_F(HarvestableObjectTest, AVillagerLinkedTwiceCountsTwiceAndUnlinksTwice) {
    HarvestableObject& tree = SetUpAlone(Tree());
    TestVillager villager;
    villager.target = &tree;
    villager.harvesting = true;
    tree.AddVillagerLink(villager);
    tree.AddVillagerLink(villager);
    EXPECT_EQ(tree.GetVillagerCount(), 2);
    // Removes one entry, not every entry of this villager, so links and unlinks have to be paired.
    tree.RemoveVillagerLink(villager);
    EXPECT_EQ(tree.GetVillagerCount(), 1);
    tree.RemoveVillagerLink(villager);
    EXPECT_TRUE(tree.IsFree());
}

TEST_F(HarvestableObjectTest, DebugHarvestedRaisesTheEventAndChangesNothingElse) {
    int raised = 0;
    World::Current->heartholdWorldInstance()->OnHarvested.Subscribe([&raised](Type, int) { ++raised; });
    HarvestableObject& tree = SetUpAlone(Tree(3, 4));
    // Raises the event without taking anything: the amount stays at 4 and no analytics event is
    // sent.
    tree.DebugHarvested();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(tree.CurrentAmount(), 4);
    EXPECT_TRUE(analytics->NamesStartingWith("Harvesting:").empty());
}

// The canvas follows the fill the villager's stroke asks for; one long frame lets it arrive at once.
TEST_F(HarvestableObjectTest, StrokeProgressAimsTheFillAtTheNextHit) {
    // The expected fill is progress plus 0.6 with whole turns dropped: 0.2 gives 0.8, 0.4 gives
    // 1.0 and wraps to 0, and 1.0 gives 1.6 and so 0.6, the same as progress 0.
    const struct { float progress, fill; } cases[] = {{0.2f, 0.8f}, {0.4f, 0.0f}, {1.0f, 0.6f}, {0.0f, 0.6f}};
    HarvestableObject& tree = SetUpAlone(Tree());
    // Has to run before the loop: no frame passes inside it, so the updates there work with the
    // 0.1 s of this frame.
    engine::HeadlessRunner(engine, 0.1).RunFrames(1);  // 0.1 s x 12 > 1: the fill jumps to its target
    for (const auto& one : cases) {
        tree.UpdateHarvestingCanvas(one.progress);
        EXPECT_NEAR(tree.MyHarvestingCanvas->fillAmount(), one.fill, 1e-6f) << one.progress;
    }
}

TEST_F(HarvestableObjectTest, CanvasPopsInOnceAndHidesItsProgressWhenItHasPoppedOut) {
    HarvestableObject& tree = SetUpAlone(Tree());
    HarvestingCanvas& canvas = *tree.MyHarvestingCanvas;
    engine::Transform& pivot = canvas.pivot->transform();
    EXPECT_FALSE(canvas.harvestingProgressUI->enabled());

    canvas.SetHarvestingCanvasState(true);
    // Short of the full pop, so that the scale is caught between 0 and 1.
    runner.RunFor(0.1);
    const float halfway = pivot.localScale().x;
    canvas.SetHarvestingCanvasState(true);  // already shown: the pop goes on undisturbed
    // A restarted pop would have set the scale back; it must be exactly what it was.
    EXPECT_EQ(pivot.localScale().x, halfway);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_TRUE(canvas.harvestingProgressUI->enabled());
    runner.RunFor(0.15);
    EXPECT_FLOAT_EQ(pivot.localScale().x, 1.0f);

    canvas.SetHarvestingCanvasState(false);
    runner.RunFor(0.1);
    // The progress display stays on while the canvas shrinks, and goes off only once the pop-out
    // has ended.
    EXPECT_TRUE(canvas.harvestingProgressUI->enabled());
    runner.RunFor(0.15);
    EXPECT_FALSE(canvas.harvestingProgressUI->enabled());
    EXPECT_FLOAT_EQ(pivot.localScale().x, 0.0f);
}

TEST_F(HarvestableObjectTest, HitsSquashTheModelAndBounceTheCanvasBackToRest) {
    HarvestableObject& tree = SetUpAlone(Tree(3, 10));
    engine::Transform& pivot = tree.MyHarvestingCanvas->pivot->transform();
    tree.HarvestResource(villager(), 1);
    // The bounce is asked for separately, since this test plays the part of the villager who would
    // set it off.
    tree.MyHarvestingCanvas->HitEffect();
    runner.RunFor(0.2);
    EXPECT_LT(tree.modelParent().localScale.x, 1.0f) << "squashed at the turn of the yo-yo";
    runner.RunFor(0.3);
    EXPECT_FLOAT_EQ(tree.modelParent().localScale.x, 1.0f);
    // The absolute value is taken because a quaternion and its negative are the same rotation, so
    // w may be 1 or -1 at rest.
    EXPECT_NEAR(std::abs(tree.modelParent().localRotation.w), 1.0f, 1e-6f) << "no turn left";
    EXPECT_FLOAT_EQ(pivot.localScale().y, 1.0f);
}

}  // namespace
}  // namespace game
