/*
 * Checks two pieces of interface behaviour in a headless scene: a panel that opens and closes with
 * a fade or an animator, and a group of tabs of which one is selected at a time. Each fixture
 * builds its objects through Make, with the fields set in the builder, and each test then calls
 * the public entry points and moves time on with Frame or RunFor. The checks made before time
 * moves show what changes at once, and those after it show where the fades end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelTab.h"
#include "game/ui/UIBehaviourBase.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

class PanelTest : public UiFixture {
protected:
    // The three flags are set inside the builder because they have to be in place before the panel
    // starts up; enabledOnAwake set after Make returned would come too late to decide the starting
    // state.
    UIBehaviourBase& Panel(bool fade, bool anim, bool openAtStart = false) {
        engine::GameObject& object = Make("Panel", [&](engine::GameObject& o) {
            o.AddComponent<engine::Canvas>();
            o.AddComponent<engine::CanvasGroup>();
            auto& panel = o.AddComponent<UIBehaviourBase>();
            panel.useFade = fade;
            panel.enabledOnAwake = openAtStart;
            panel.affectCanvasGroupRaycast = true;
            if (anim) {
                panel.useAnim = true;
                panel.anim = engine::Handle<engine::Animator>(o.AddComponent<engine::Animator>());
            }
        });
        return *object.GetComponent<UIBehaviourBase>();
    }
};

TEST_F(PanelTest, StartsAsToldWithItsInputAndOpacity) {
    // No frame runs between building and checking, so the start state has to be applied by the
    // creation itself and not by the first update.
    UIBehaviourBase& closed = Panel(true, false);
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.CanvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(closed.CanvasGroup()->blocksRaycasts);

    UIBehaviourBase& open = Panel(true, false, true);
    EXPECT_TRUE(open.IsOpen());
    EXPECT_EQ(open.CanvasGroup()->alpha, 1.0f);
    EXPECT_TRUE(open.CanvasGroup()->interactable);
}

TEST_F(PanelTest, AFadingPanelClosesAtOnceAndFadesOutAfterwards) {
    UIBehaviourBase& panel = Panel(true, false);
    panel.Open();
    RunFor(0.25);
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha, 1.0f);

    panel.Close();
    // Closed and deaf to touches already, with no frame run since Close, while the opacity still
    // has its fade ahead.
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(panel.CanvasGroup()->blocksRaycasts);
    RunFor(0.2);  // half of the 0.4 s fade-out
    EXPECT_GT(panel.CanvasGroup()->alpha, 0.0f);
    EXPECT_LT(panel.CanvasGroup()->alpha, 1.0f);
    // The fade-out has now had 0.2 + 0.25 = 0.45 s, just past its 0.4 s, so the opacity must be
    // exactly 0.
    RunFor(0.25);
    EXPECT_EQ(panel.CanvasGroup()->alpha, 0.0f);
}

TEST_F(PanelTest, AnAnimatedPanelStaysOnUntilItsAnimationHidesIt) {
    UIBehaviourBase& panel = Panel(true, true);
    panel.Open();
    RunFor(0.3);
    panel.Close();
    // This is the difference from the panel without an animator: there IsOpen turns false inside
    // Close, here it waits for the end of the fade.
    EXPECT_TRUE(panel.IsOpen());
    RunFor(0.5);  // the fade ends and switches the canvas off
    EXPECT_FALSE(panel.IsOpen());
}

TEST_F(PanelTest, OpeningAgainMidFadeGoesOnFromThePresentOpacityAndStaysOpen) {
    UIBehaviourBase& panel = Panel(true, false);
    panel.Open();
    RunFor(0.1);
    const float halfway = panel.CanvasGroup()->alpha;
    // Both asserts are needed for the checks below to mean something: a fade that had not begun or
    // had already ended would hide a restart from 0.
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, 1.0f);
    panel.Open();
    Frame();
    EXPECT_GE(panel.CanvasGroup()->alpha, halfway);  // no flash back to 0

    panel.Close();
    RunFor(0.1);
    panel.Open();
    // The fade-out was 0.1 s in, so 0.3 s of it were left. If the second Open did not cancel it,
    // its end would shut the panel well within these 0.6 s.
    RunFor(0.6);  // past the end of the fade-out that was interrupted
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_FLOAT_EQ(panel.CanvasGroup()->alpha, 1.0f);
}

class TabsTest : public UiFixture {
protected:
    // Builds three tabs with the first selected from the start, then the group that joins them.
    // The group comes last because it takes handles to tabs that must already exist.
    TabsTest() {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = Make("Tab", [&](engine::GameObject& o) {
                auto& tab = o.AddComponent<PanelTab>();
                tab.buttonImage = engine::Handle<engine::Image>(o.AddComponent<engine::Image>());
                tab._gameObjectToAnimate = engine::Handle<engine::GameObject>(o);
                tab.colorFadeTransition = false;
                tab.selectedColor = kSelected;
                tab.unselectedColor = kUnselected;
                tab.selectedInAwake = i == 0;
                // The index is captured by value because the handler runs long after this loop;
                // this reaches the counters, which are initialised before the constructor body
                // runs.
                tab.OnSelected.Subscribe([this, i] { ++selections[i]; });
            });
            tabs.push_back(object.GetComponent<PanelTab>());
        }
        Make("Group", [&](engine::GameObject& o) {
            auto& group = o.AddComponent<BasePanel>();
            for (PanelTab* tab : tabs)
                group.myPanelTabs.emplace_back(*tab);
        });
        Frame();
    }

    static constexpr engine::Color kSelected{1.0f, 0.8f, 0.3f, 1.0f};
    static constexpr engine::Color kUnselected{0.6f, 0.6f, 0.6f, 1.0f};
    std::vector<PanelTab*> tabs;
    int selections[3] = {0, 0, 0};
};

TEST_F(TabsTest, AClickSelectsItsTabAndUnselectsTheOthers) {
    EXPECT_TRUE(tabs[0]->isSelected());
    EXPECT_FALSE(tabs[1]->isSelected());

    tabs[2]->OnTabClickInput();
    // Time for the scaling to finish: the chosen tab ends at 0.85 of its size and the one that
    // lost the selection returns to 1.
    RunFor(0.3);
    EXPECT_FALSE(tabs[0]->isSelected());
    EXPECT_FALSE(tabs[1]->isSelected());
    EXPECT_TRUE(tabs[2]->isSelected());
    EXPECT_EQ(tabs[2]->buttonImage->color, kSelected);
    EXPECT_EQ(tabs[0]->buttonImage->color, kUnselected);
    EXPECT_NEAR(tabs[2]->transform().localScale().x, 0.85f, 1e-4f);
    EXPECT_NEAR(tabs[0]->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(TabsTest, ClickingTheSelectedTabRunsItsSelectionAgain) {
    // Two clicks with no frame between them must count as two selections. Tab 1 is used because it
    // is not the one selected at the start, so its counter begins at 0.
    tabs[1]->OnTabClickInput();
    tabs[1]->OnTabClickInput();
    EXPECT_EQ(selections[1], 2);
    EXPECT_TRUE(tabs[1]->isSelected());
}

}  // namespace
}  // namespace game
