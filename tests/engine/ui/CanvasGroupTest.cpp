/*
 * Checks how canvas groups on an object and its ancestors add up to the one effect that EffectOn
 * reports. The first test builds a four-level chain with groups on two of the levels and asks at
 * the leaf; the second asks on the object that carries the group itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

TEST(CanvasGroupTest, NestedGroupsMultiplyAlphaAndCombineSwitches) {
    struct Group {
        float alpha;
        bool interactable, blocks;
    };
    struct Case {
        Group outer, inner;
        CanvasGroup::Effect expected;
    };
    // Alphas multiply, so 0.5 outside and 0.4 inside give 0.2, while a switch stays on just when
    // both groups leave it on.
    const std::vector<Case> cases = {
        {{1.0f, true, true}, {1.0f, true, true}, {1.0f, true, true}},
        {{0.5f, true, true}, {0.4f, true, true}, {0.2f, true, true}},
        {{1.0f, false, true}, {1.0f, true, true}, {1.0f, false, true}},  // an inner group cannot undo
        {{1.0f, true, true}, {0.0f, true, false}, {0.0f, true, false}},
    };
    for (const Case& c : cases) {
        Engine engine;
        GameObject& outer = engine.scene().CreateGameObject("outer");
        // It carries no group, so the search has to go on past a level without one to reach the
        // outer group.
        GameObject& middle = engine.scene().CreateGameObject("middle", &outer.transform());
        GameObject& inner = engine.scene().CreateGameObject("inner", &middle.transform());
        GameObject& leaf = engine.scene().CreateGameObject("leaf", &inner.transform());
        for (auto [object, group] : {std::pair{&outer, c.outer}, std::pair{&inner, c.inner}}) {
            auto& added = object->AddComponent<CanvasGroup>();
            added.alpha = group.alpha;
            added.interactable = group.interactable;
            added.blocksRaycasts = group.blocks;
        }
        const CanvasGroup::Effect effect = CanvasGroup::EffectOn(leaf);
        EXPECT_FLOAT_EQ(effect.alpha, c.expected.alpha);
        EXPECT_EQ(effect.interactable, c.expected.interactable);
        EXPECT_EQ(effect.blocksRaycasts, c.expected.blocksRaycasts);
    }
}

TEST(CanvasGroupTest, ADisabledGroupHasNoEffect) {
    Engine engine;
    GameObject& panel = engine.scene().CreateGameObject("panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    // Both settings differ from the neutral 1.0 and true, so a group still counted after this
    // would show up below.
    group.SetEnabled(false);
    const CanvasGroup::Effect effect = CanvasGroup::EffectOn(panel);
    EXPECT_FLOAT_EQ(effect.alpha, 1.0f);
    EXPECT_TRUE(effect.blocksRaycasts);
}

}  // namespace
}  // namespace engine
