// Fly-to-icon: a pooled object hops out, rests, then speeds up onto its target's latest
// position; an icon it flies into punches as it arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/FeedbackSceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ItemObject.h"
#include "game/economy/PoolReference.h"
#include "game/economy/UIIconAnimator.h"

namespace game {
namespace {

// Holds a plain world target and an icon with its animator, the two kinds of destination MoveTo
// accepts here. The runner refers to the engine and so is declared after it.
class FlyToIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::BuildFeedback(engine.scene());
        target = &engine.scene().CreateGameObject("Target").transform();
        target->SetPosition(engine::Vec3(10.0f, 0.0f, 0.0f));
        // The icon carries its RectTransform and Image on the same object as the animator, so the
        // punch can be read from the image's own scale.
        engine::GameObject& icon = engine.scene().CreateGameObject("Icon");
        icon.AddComponent<engine::RectTransform>();
        animator = &icon.AddComponent<UIIconAnimator>();
        animator->icon = engine::Handle<engine::Image>(icon.AddComponent<engine::Image>());
        runner.RunFrames(1);
    }
    // Takes a note from the pool and hands it the fixture's generator. With the fixed seed 7, the
    // landing spot and flight time drawn for it repeat from run to run.
    ItemObject& TakeNote(const engine::Vec3& at) {
        auto* item = PoolReference::Instance->billsPool->Get(at).GetComponent<ItemObject>();
        item->random = &random;
        return *item;
    }
    bool TrailOn(const ItemObject& item) const { return item.trail->activeSelf(); }
    float IconScale() const { return animator->icon->transform().localScale().x; }

    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Random random{7};
    engine::Transform* target = nullptr;
    UIIconAnimator* animator = nullptr;
};

// The samples follow one timeline counted from MoveTo: the hop ends at 0.5 s, the rest at 0.8 s,
// and the flight home between 1.5 and 2.1 s. Changing one wait shifts all the later ones.
TEST_F(FlyToIconTest, ItHopsRestsThenSpeedsUpOntoWhereItsTargetIsNowAndGoesBackToItsPool) {
    ItemObject& item = TakeNote(engine::Vec3(0.0f, 2.0f, 0.0f));
    item.waitTimeAfterExplosion = 0.3f;
    int ended = 0;
    item.MoveTo(
        *target, [&ended] { ++ended; }, 1.0f, 1.5f, 0.5f, ItemObject::kGroundHeight, 2.0f, 5, true);
    EXPECT_EQ(item.gameObject().layer(), 5);

    runner.RunFor(0.1);
    EXPECT_GT(item.transform().position().y, 2.0f) << "early in the hop it rises above where it began";
    EXPECT_FALSE(TrailOn(item));
    // Now at 0.52 s, just after the hop. The landing spot is random, so x and z are checked
    // against the radius of 1 passed to MoveTo and the spot is kept for the later comparisons.
    runner.RunFor(0.42);
    const engine::Vec3 landed = item.transform().position();
    EXPECT_FLOAT_EQ(landed.y, 0.0f) << "a height of -1000 lands on the ground";
    EXPECT_LE(std::abs(landed.x), 1.0f);
    EXPECT_LE(std::abs(landed.z), 1.0f);
    // At 0.77 s the rest has 0.03 s to go, so the position must be exactly the one recorded at
    // landing.
    runner.RunFor(0.25);
    EXPECT_EQ(item.transform().position(), landed) << "it rests";
    EXPECT_FALSE(TrailOn(item));

    // The flight home lasts (0.5 +- 0.15) x 2 s and starts slowly: an in-sine blend covers about
    // four times the way in twice the time early on (a straight line: twice, an out-ease less).
    const auto covered = [&] {
        return glm::length(item.transform().position() - landed) / glm::length(target->position() - landed);
    };
    runner.RunFor(0.05 + 0.15);
    EXPECT_TRUE(TrailOn(item));
    const float first = covered();
    runner.RunFor(0.15);
    EXPECT_GT(first, 0.0f);
    EXPECT_GT(covered() / first, 3.5f);
    // The target moves in mid-flight, after both readings. A flight aimed at the position stored
    // at its start would end at the old place and fail the check on lastTargetPosition.
    target->SetPosition(engine::Vec3(-4.0f, 1.0f, 6.0f));
    // This reaches 1.47 s, just short of the earliest arrival at 1.5 s. The next wait ends at 2.17
    // s, past the latest arrival at 2.1 s, so the outcome does not depend on the time drawn.
    runner.RunFor(0.35);
    EXPECT_TRUE(item.flying()) << "0.7 s is the shortest flight home";
    runner.RunFor(0.7);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(item.lastTargetPosition(), target->position()) << "it went where the target moved";
    EXPECT_FALSE(item.gameObject().activeSelf());
    EXPECT_EQ(PoolReference::Instance->billsPool->activeCount(), 0u);
}

TEST_F(FlyToIconTest, TheIconPunchesOnArrivalAndAForcedPunchStartsAgainFromRest) {
    ItemObject& item = TakeNote(engine::Vec3(0.0f));
    item.waitTimeAfterExplosion = 0.0f;
    // Here the destination is the animator itself and there is no end callback, so the punch has
    // to come from the arrival. With no rest, the flight starts as soon as the hop ends.
    item.MoveTo(*animator, nullptr, 1.0f, 1.5f, 0.5f, 0.0f, 0, true);
    // The hop's 0.5 s and a flight home of 0.35 to 0.65 s.
    double elapsed = 0.0;
    // The limit of 2 s ends the loop even if the note does not arrive, and the bounds below then
    // fail. Checking before each frame shows that the punch starts in the very frame that returns
    // the note.
    while (item.gameObject().activeSelf() && elapsed < 2.0) {
        EXPECT_FALSE(animator->punching());
        runner.RunFrames(1);
        elapsed += 1.0 / 60.0;
    }
    EXPECT_GT(elapsed, 0.5 + 0.35);
    // The last 0.05 s allows three frames for rounding the hop and the flight up to whole frames.
    EXPECT_LT(elapsed, 0.5 + 0.65 + 0.05);
    EXPECT_TRUE(animator->punching()) << "it punched the icon as it arrived";

    struct Case {
        bool force;
        bool restarted;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.force);
        // The first pass waits out the punch left by the arrival, the second the one left by the
        // pass before, so both cases begin at rest.
        runner.RunFor(UIIconAnimator::kPunchSeconds + 0.05);
        EXPECT_FALSE(animator->punching());
        EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "a punch ends where it began";
        animator->AnimateIcon(true);
        runner.RunFor(0.05);
        const float midway = IconScale();
        EXPECT_NE(midway, 1.0f);
        animator->AnimateIcon(c.force);
        EXPECT_EQ(IconScale() == 1.0f, c.restarted) << "a forced punch resets the scale first";
        // This ends 0.16 s after the second call and 0.21 s after the first. A punch lasts 0.2 s,
        // so a restarted one is still running, while one that ignored the unforced call is over.
        runner.RunFor(UIIconAnimator::kPunchSeconds - 0.05 + 0.01);
        EXPECT_EQ(animator->punching(), c.restarted) << "the restarted punch runs its whole 0.2 s";
    }
}

}  // namespace
}  // namespace game
