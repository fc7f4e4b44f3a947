/*
 * Runs the world list, its next-world button, the menu button's red dot and the transition cover
 * together against three small worlds. Setting the current world's completion drives the
 * interface: texts, ticks and the red dot follow at once, and a full world unlocks the button. A
 * press starts a switch through the game manager, which swaps the worlds while the cover hides the
 * scene. The tests step the clock by hand, so their waits depend on the length of the cover's
 * clips and its hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameManagerWiring.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/TransitionScreen.h"
#include "game/core/World.h"
#include "game/core/WorldNavigationCanvas.h"
#include "game/core/WorldNavigationTab.h"
#include "game/core/WorldNextButton.h"
#include "game/persistence/SaveManager.h"
#include "game/ui/UIBehaviourBase.h"

namespace game {
namespace {

// The RectTransform goes on before the text so that the label has a place in the interface layout.
// Returns the text, as callers wire that into a field.
engine::Text& Label(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Text>();
}

// Returns the object itself, so that the caller can add whatever component it needs.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.scene().CreateGameObject(name, &parent.transform());
    object.AddComponent<engine::RectTransform>();
    return object;
}

// Three small worlds, the world list with its next-world button, the menu button and the cover.
class WorldNavigationTest : public ::testing::Test {
protected:
    static constexpr engine::Color kFade{0.5f, 0.5f, 0.5f, 1.0f};

    // Builds in order of dependence: store, save manager, world templates, game manager, then the
    // interface that shows the world already in place. The closing half second lets start-up
    // finish before a test looks at anything.
    WorldNavigationTest() {
        // Set before the SaveManager is created, so that saving goes to this test's own store in
        // memory.
        scene.SetPrefs(prefs.get());
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
        std::vector<engine::Template> worlds;
        std::vector<WorldInformationDataSO> informations;
        for (int i = 0; i < 3; ++i) {
            const std::string name = i == 0 ? "Hunting" : "Place" + std::to_string(i);
            // Captures the index and name by value, because the template builds its world long
            // after this loop has ended.
            worlds.emplace_back("World" + std::to_string(i), [i, name](engine::GameObject& root) {
                root.AddComponent<World>(i, name);
                root.AddComponent<HeartholdWorldInstance>();
            });
            // Filled in the same order as the templates, so that entry i names world i.
            informations.push_back({name, ""});
        }
        // Takes the templates over. It must exist before the game manager on the next line, which
        // needs worlds to load.
        scene.CreateGameObject("GameResources").AddComponent<GameResources>(std::move(worlds));
        manager = &content::AddGameManager(scene);

        engine::GameObject& hud = scene.CreateGameObject("Hud");
        hud.AddComponent<engine::RectTransform>();
        hud.AddComponent<engine::Canvas>();

        // The list makes one copy of this per world. Each copy wires its own image, title and
        // mark, so tabs share no parts.
        const engine::Template tab("Tab", [](engine::GameObject& o) {
            o.AddComponent<engine::RectTransform>();
            auto& shown = o.AddComponent<WorldNavigationTab>();
            shown.backgroundImage = engine::Handle<engine::Image>(o.AddComponent<engine::Image>());
            shown.worldNameText = engine::Handle<engine::Text>(Label(o, "Title"));
            shown.fadeColor = kFade;
            auto& mark = Child(o, "Mark").AddComponent<WorldCompletionMark>();
            mark.tick = engine::Handle<engine::GameObject>(Child(mark.gameObject(), "Tick"));
            mark.currentMarker = engine::Handle<engine::GameObject>(Child(mark.gameObject(), "Here"));
            shown.myWorldCompletionMark = engine::Handle<WorldCompletionMark>(mark);
        });
        // Made through a template so that the fields are wired as the object is built, before its
        // components start. Capturing the locals by reference is fine because Instantiate runs the
        // builder within this call.
        engine::GameObject& screenObject = scene.Instantiate(
            engine::Template(
                "WorldScreen",
                [&](engine::GameObject& o) {
                    o.AddComponent<engine::RectTransform>();
                    o.AddComponent<engine::Canvas>();
                    o.AddComponent<engine::CanvasGroup>();
                    auto& panel = o.AddComponent<UIBehaviourBase>();
                    auto& list = o.AddComponent<WorldNavigationCanvas>(informations, tab);
                    list.myUIBehaviourBase = engine::Handle<UIBehaviourBase>(panel);
                    list.viewContentTransform = engine::Handle<engine::GameObject>(Child(o, "Content"));
                    list.worldNameText = engine::Handle<engine::Text>(Label(o, "Name"));
                    list.progressionText = engine::Handle<engine::Text>(Label(o, "Percent"));
                    list.progressionBarImage =
                        engine::Handle<engine::Image>(Child(o, "Bar").AddComponent<engine::Image>());
                    auto& next = Child(o, "Next").AddComponent<WorldNextButton>();
                    next.buttonImage =
                        engine::Handle<engine::Image>(next.gameObject().AddComponent<engine::Image>());
                    next.buttonText = engine::Handle<engine::Text>(Label(next.gameObject(), "Label"));
                    list.worldNextButton = engine::Handle<WorldNextButton>(next);
                }),
            engine::Vec3(0.0f), engine::kIdentityRotation, &hud.transform());
        screen = screenObject.GetComponent<WorldNavigationCanvas>();

        menu = &Child(hud, "WorldMenu").AddComponent<WorldMenuButton>();
        menu->redDot = engine::Handle<engine::GameObject>(Child(menu->gameObject(), "RedDot"));

        // The cover's root holds the manager, and its child holds the image, the clips and the
        // screen that plays them.
        engine::GameObject& cover = scene.Instantiate(
            engine::Template("Transition",
                             [](engine::GameObject& o) {
                                 o.AddComponent<engine::RectTransform>();
                                 o.AddComponent<engine::Canvas>();
                                 o.AddComponent<TransitionScreenManager>();
                                 engine::GameObject& c = Child(o, "Cover");
                                 c.AddComponent<engine::Image>();
                                 c.AddComponent<engine::CanvasGroup>();
                                 // The clip names must match inAnimClip and outAnimClip below. The
                                 // two lengths of 0.4 s are part of the timing that the cover test
                                 // counts on.
                                 c.AddComponent<engine::ClipPlayer>(
                                     std::vector<engine::Clip>{{"CoverIn", 0.4f}, {"CoverOut", 0.4f}});
                                 auto& shown = c.AddComponent<TransitionScreen>();
                                 shown.inAnimClip = "CoverIn";
                                 shown.outAnimClip = "CoverOut";
                             }),
            engine::Vec3(0.0f), engine::kIdentityRotation, &hud.transform());
        transition = cover.GetComponent<TransitionScreenManager>();
        // The manager needs this to cover a switch. It is set after the first world has loaded, so
        // that load runs without a cover.
        manager->transition = transition;
        runner.RunFor(0.5);
    }

    WorldNextButton& Next() { return *screen->worldNextButton; }
    std::string NextText() { return Next().buttonText->text(); }
    // The tabs hold the last world first.
    WorldNavigationTab& TabOf(int world) {
        // With three worlds, world 0 sits at position 2 and world 2 at position 0. A world outside
        // 0 to 2 makes at() throw.
        return *screen->_worldNavigationTabs.at(static_cast<std::size_t>(2 - world));
    }
    bool Ticked(int world) { return TabOf(world).myWorldCompletionMark->tick->activeSelf(); }
    bool Marked(int world) { return TabOf(world).myWorldCompletionMark->currentMarker->activeSelf(); }

    // Declared before the engine and so destroyed after it, since the scene keeps only a raw
    // pointer to the store.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    engine::Engine engine;
    // Refers into engine, as the runner does, so both must stay declared after it.
    engine::Scene& scene = engine.scene();
    engine::HeadlessRunner runner{engine};
    GameManager* manager = nullptr;
    WorldNavigationCanvas* screen = nullptr;
    WorldMenuButton* menu = nullptr;
    TransitionScreenManager* transition = nullptr;
};

// 0.625 and 0.375 are exact in binary, so 62.5 and 37.5 are true halves. They go to the even
// neighbours 62 and 38, where rounding halves up would give 63 for the first.
TEST(WorldNavigationText, CompletionInWholePercentHalvesToEven) {
    const struct {
        float completion;
        const char* text;
    } cases[] = {{0.625f, "62%"}, {0.375f, "38%"}, {0.0f, "0%"}, {0.994f, "99%"}, {1.0f, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(CompletionText(c.completion), c.text) << c.completion;
    // Titles count from 1 while indexes count from 0.
    EXPECT_EQ(WorldTitle(0, "Hunting"), "1.Hunting");
}

TEST_F(WorldNavigationTest, TheScreenFollowsTheCurrentWorld) {
    EXPECT_EQ(screen->worldNameText->text(), "1.Hunting");
    EXPECT_EQ(TabOf(2).worldNameText->text(), "3.Place2");
    // No frame runs between this call and the checks, so the screen must update within the call.
    World::Current->SetCompletionPercentage(0.625f);
    EXPECT_EQ(screen->progressionText->text(), "62%");
    EXPECT_FLOAT_EQ(screen->progressionBarImage->fillAmount, 0.625f);
    EXPECT_FALSE(menu->redDot->activeSelf());

    screen->OpenCanvas();
    EXPECT_TRUE(screen->IsOpen());
    // Opening sets the tabs to zero size, and they grow in one after another.
    EXPECT_EQ(TabOf(0).transform().localScale().x, 0.0f);
    runner.RunFor(0.5);  // the last tab starts after 0.15 s and takes 0.3 s
    for (int world = 0; world < 3; ++world)
        EXPECT_NEAR(TabOf(world).transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(WorldNavigationTest, TheNextWorldButtonLeadsOnOnceAndOnlyWhenComplete) {
    EXPECT_EQ(NextText(), "NEXT WORLD LOCKED");
    // A press on the locked button must do nothing. The second of waiting is past the point where
    // a started switch would have brought in the new world.
    Next().OnButtonClick();
    runner.RunFor(1.0);
    EXPECT_EQ(World::Current->Index(), 0);

    World::Current->SetCompletionPercentage(1.0f);
    EXPECT_EQ(NextText(), "NEXT WORLD");
    EXPECT_EQ(Next().buttonImage->sprite, Next().canNextButtonSprite);
    EXPECT_TRUE(menu->redDot->activeSelf());
    // Once complete, the current world has the tick in place of the current marker. The two are
    // not shown together.
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Marked(0));

    screen->OpenCanvas();
    Next().OnButtonClick();
    Next().OnButtonClick();          // mid-switch: ignored
    EXPECT_FALSE(screen->IsOpen());  // the old world's end closes the list
    // Longer than the whole cover, 0.4 s in, 0.5 s held and 0.4 s out, so the switch is over when
    // the checks run.
    runner.RunFor(1.5);
    ASSERT_EQ(World::Current->Index(), 1);
    // Must be cleared for the new world, or its button would ignore the press that follows.
    EXPECT_FALSE(Next().hasSwitchWorld);
    EXPECT_FALSE(menu->redDot->activeSelf());
    EXPECT_EQ(NextText(), "NEXT WORLD LOCKED");

    // Second world current and under way: the first done, the second marked, the third not reached.
    EXPECT_TRUE(Ticked(0));
    EXPECT_FALSE(Marked(0));
    EXPECT_FALSE(Ticked(1));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Ticked(2));
    EXPECT_FALSE(Marked(2));
    // The current world's tab has the default colour. The others are faded, whether already
    // finished or not yet reached.
    EXPECT_EQ(TabOf(1).backgroundImage->color, engine::Color{});
    EXPECT_EQ(TabOf(2).backgroundImage->color, kFade);
    EXPECT_EQ(TabOf(0).backgroundImage->color, kFade);

    World::Current->SetCompletionPercentage(1.0f);
    Next().OnButtonClick();
    runner.RunFor(1.5);
    ASSERT_EQ(World::Current->Index(), 2);
    // The last world has nothing to lead to, so the text is "MAX" both before and after
    // completion, and a press leaves the index at 2.
    EXPECT_EQ(NextText(), "MAX");
    World::Current->SetCompletionPercentage(1.0f);
    EXPECT_EQ(NextText(), "MAX");
    Next().OnButtonClick();
    runner.RunFor(1.5);
    EXPECT_EQ(World::Current->Index(), 2);
}

TEST_F(WorldNavigationTest, TheCoverHidesTheWorldSwap) {
    TransitionScreen& cover = *transition->GetTransitionScreen();
    EXPECT_FALSE(cover.IsCovering());  // nothing shown before the first transition

    World::Current->SetCompletionPercentage(1.0f);
    manager->GoToNextWorld();
    // One frame is enough for the cover to count as covering, though its clip has only just begun.
    runner.RunFrames(1);
    EXPECT_TRUE(cover.IsCovering());
    // Kept only to compare addresses. It must not be followed after the swap, when that world may
    // be gone.
    const World* old = World::Current;
    // In clip 0.4 s, hold 0.5 s: the new world arrives at 0.7 s, under the cover.
    runner.RunFor(0.6);
    EXPECT_EQ(World::Current, old);
    // About 0.8 s in: past the swap at 0.7 s, but before the hold ends at 0.9 s, so the new world
    // is there and the cover is still opaque.
    runner.RunFor(0.2);
    EXPECT_NE(World::Current, old);
    EXPECT_TRUE(cover.IsCovering());
    EXPECT_FLOAT_EQ(cover.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);

    // The hold ended at 0.9 s and the out clip runs until 1.3 s, so this moment lies in the middle
    // of it.
    runner.RunFor(0.3);  // 1.1 s: uncovering
    const auto* player = cover.GetComponent<engine::ClipPlayer>();
    EXPECT_EQ(player->clipName(), "CoverOut");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_LT(cover.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // Past 1.3 s, so the out clip has ended and the cover no longer counts as covering.
    runner.RunFor(0.3);  // 1.4 s
    EXPECT_FALSE(cover.IsCovering());
}

}  // namespace
}  // namespace game
