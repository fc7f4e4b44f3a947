/*
 * Checks a label that shows an observable integer through a format taken from its own text.
 * Setting the observable drives the label, which adds its offset, fills the {0} placeholder and
 * raises onValueChanged. With animation on, later changes count towards the new number over
 * several frames. The binding is made either to a given observable or by key through the scene's
 * registry, and must survive the observable being destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/observable/Observable.h"
#include "engine/ui/Text.h"
#include "game/ui/IntDataText.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

class IntDataTextTest : public UiFixture {
protected:
    // Makes a label whose fields are set inside the callback, so they are in place when it binds;
    // the value is already shown when Make returns. The format goes in as the ordinary text of the
    // object. Counting, when asked for, takes half a second.
    IntDataText& Bound(const std::string& format, engine::ObservableInt* bank, int offset = 0,
                       bool animate = false) {
        engine::GameObject& object = Make("Label", [&](engine::GameObject& o) {
            o.AddComponent<engine::Text>().SetText(format);
            auto& label = o.AddComponent<IntDataText>();
            label.data = bank;
            label.offset = offset;
            label.animate = animate;
            label.animateDuration = 0.5f;
        });
        return *object.GetComponent<IntDataText>();
    }
    static std::string Shown(const IntDataText& label) { return label.Text->text(); }

    // Lives in the fixture and starts at 120; tests that need another start value set it before
    // binding.
    engine::ObservableInt coins{120};
};

TEST_F(IntDataTextTest, TheTextsOwnContentIsTheFormat) {
    IntDataText& label = Bound("Coins: {0}", &coins);
    EXPECT_EQ(Shown(label), "Coins: 120");
    coins.Set(7);
    EXPECT_EQ(Shown(label), "Coins: 7");
    // A second label on the same observable starts from its current value, 7, not from the initial
    // 120.
    EXPECT_EQ(Shown(Bound("{0}", &coins)), "7");
}

TEST_F(IntDataTextTest, TheOffsetIsAddedToTheTextAndTheEvent) {
    coins.Set(0);
    IntDataText& label = Bound("Day {0}", &coins, 1);
    std::vector<int> heard;
    // Subscribed after binding, so the first display is not heard and the list holds just the one
    // change.
    label.onValueChanged.Subscribe([&heard](int v) { heard.push_back(v); });
    // 4 plus the offset of 1: text and event must both carry 5, not the raw value.
    coins.Set(4);
    EXPECT_EQ(Shown(label), "Day 5");
    EXPECT_EQ(heard, std::vector<int>{5});
}

TEST_F(IntDataTextTest, ChangesCountAfterTheFirstTickAndShowAtOnceBefore) {
    coins.Set(0);
    IntDataText& label = Bound("{0}", &coins, 0, true);
    coins.Set(10);  // not ticked yet
    EXPECT_EQ(Shown(label), "10");
    // This first tick is what turns counting on for the changes that follow.
    Frame();

    coins.Set(20);
    std::set<std::string> seen;
    // Fifteen frames must leave the count unfinished. The set collects distinct texts, so more
    // than two of them proves that in-between numbers were shown.
    for (int i = 0; i < 15; ++i) {
        Frame();
        seen.insert(Shown(label));
    }
    EXPECT_GT(seen.size(), 2u);  // numbers between 10 and 20 went by
    const int midway = label.CurrentValue;
    // Fatal checks, because the second half of the test means nothing unless the count was caught
    // between 10 and 20.
    ASSERT_GT(midway, 10);
    ASSERT_LT(midway, 20);

    coins.Set(0);  // a new count starts from the number last shown
    Frame();
    // Counting down from midway cannot show more than midway; a restart from the old target of 20
    // would.
    EXPECT_LE(label.CurrentValue, midway);
    EXPECT_GT(label.CurrentValue, 0);
    // Longer than the 0.5 s animation, so the count must have landed exactly on its target.
    RunFor(0.6);
    EXPECT_EQ(Shown(label), "0");
}

TEST_F(IntDataTextTest, AValueGoneBeforeItsTextIsNotTouchedWhenTheTextGoes) {
    auto owned = std::make_unique<engine::ObservableInt>(3);
    IntDataText& label = Bound("{0}", owned.get());
    // The label is still bound when its value is freed, and it keeps the last text it showed.
    owned.reset();
    EXPECT_EQ(Shown(label), "3");
    scene.Destroy(label.gameObject());  // unbinding here must not reach the freed value
    Frame();
}

TEST_F(IntDataTextTest, AnAccessorBindsByKeyAndAnEmptyKeyLeavesTheText) {
    // Looking up the same key again gives the same observable, so this value is what the label
    // finds when it binds.
    scene.observables().Int("Wood").Set(33);
    engine::GameObject& keyed = Make("Keyed", [](engine::GameObject& o) {
        o.AddComponent<engine::Text>().SetText("{0} wood");
        auto& label = o.AddComponent<IntDataText>();
        label.mode = IntDataText::DataMode::Accessor;
        label.accessor.key = "Wood";
    });
    EXPECT_EQ(keyed.GetComponent<engine::Text>()->text(), "33 wood");
    // Set after binding, to show that the key led to a live connection and not to a single read.
    scene.observables().Int("Wood").Set(34);
    EXPECT_EQ(keyed.GetComponent<engine::Text>()->text(), "34 wood");

    engine::GameObject& unkeyed = Make("Unkeyed", [](engine::GameObject& o) {
        o.AddComponent<engine::Text>().SetText("{0} stone");
        o.AddComponent<IntDataText>().mode = IntDataText::DataMode::Accessor;
    });
    // No key was set, so nothing is bound and the text stays as written, placeholder included.
    EXPECT_EQ(unkeyed.GetComponent<engine::Text>()->text(), "{0} stone");
}

}  // namespace
}  // namespace game
