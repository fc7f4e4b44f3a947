/*
 * Plays scripted mouse and touch input into a UI scene and checks who hears it and in what order.
 * The recorder components and the fixture's game-view subscriptions write into one shared log, the
 * latter under "view:", so a single comparison covers both the receiver and the order. A test
 * queues input on the script, runs frames to have it delivered, and then reads the log. The
 * recorders hold the log by pointer and write to it on each event, so it has to outlive their use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Handlers that write "object:event" into a shared log.
class Logger : public Component {
public:
    explicit Logger(Log& log) : log_(&log) {}

protected:
    void Note(const char* what) { log_->push_back(gameObject().name() + ":" + what); }

private:
    Log* log_;
};

class PressRecorder : public Logger,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler {
public:
    using Logger::Logger;
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
};

// Takes the press and the drag on one object, so a drag that starts here leaves the press where it
// is and the up still arrives at the release.
class DraggablePressRecorder : public PressRecorder,
                               public BeginDragHandler,
                               public DragHandler,
                               public EndDragHandler {
public:
    using PressRecorder::PressRecorder;
    void OnBeginDrag(const PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("endDrag"); }
};

// Has no press handlers, so an element below it can take the press while this one waits for the
// drag.
class DragRecorder : public Logger, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    using Logger::Logger;
    void OnBeginDrag(const PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("endDrag"); }
};

class HoverRecorder : public Logger, public PointerEnterHandler, public PointerExitHandler {
public:
    using Logger::Logger;
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
};

// Runs an action when pressed.
class OnPress : public Component, public PointerDownHandler {
public:
    explicit OnPress(std::function<void(OnPress&)> action) : action_(std::move(action)) {}
    void OnPointerDown(const PointerEventData&) override { action_(*this); }

private:
    std::function<void(OnPress&)> action_;
};

class EventSystemTest : public UiTestScene {
protected:
    EventSystemTest() {
        auto note = [this](const char* what) {
            // The returned lambda copies this and the pointer what, so it stays valid after note
            // goes out of scope; what must point at a string that lives on, such as the literals
            // below.
            return [this, what](const PointerEventData&) { log.push_back(std::string("view:") + what); };
        };
        events.onGameViewDown.Subscribe(note("down"));
        events.onGameViewUp.Subscribe(note("up"));
        events.onGameViewClick.Subscribe(note("click"));
        events.onGameViewBeginDrag.Subscribe(note("beginDrag"));
        events.onGameViewDrag.Subscribe(note("drag"));
        events.onGameViewEndDrag.Subscribe(note("endDrag"));
    }

    // Press at the first point, move through the others one frame each, release at the last.
    void Gesture(const std::vector<Vec2>& path) {
        script.Press(path.front());
        for (std::size_t i = 1; i < path.size(); ++i) {
            script.NextFrame();
            script.MoveTo(path[i]);
        }
        script.Release();
        // Each point takes one frame and the release shares the last one, so three points need
        // three frames; the extra frame shows anything delivered late.
        Frame(static_cast<int>(path.size()) + 1);
    }
    void Tap(Vec2 at) { Gesture({at}); }

    Log log;
    EventSystem& events = scene.eventSystem();
};

TEST_F(EventSystemTest, APressGoesToTheTopmostElementThatTakesThePointer) {
    struct Parts {
        EventSystemTest& test;
        GameObject& canvas;
        GameObject& back;
        GameObject& front;
        GameObject* extraRoot = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Parts&)> arrange;
        std::string expected;  ///< who hears the press; "view" for the game view
    };
    const std::vector<Case> cases = {
        {"later sibling on top", [](Parts&) {}, "front"},
        {"not a raycast target", [](Parts& p) { p.front.GetComponent<Image>()->raycastTarget = false; },
         "back"},
        {"image switched off", [](Parts& p) { p.front.GetComponent<Image>()->SetEnabled(false); }, "back"},
        {"inactive", [](Parts& p) { p.front.SetActive(false); }, "back"},
        {"group lets the pointer through",
         [](Parts& p) { p.front.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "back"},
        {"invisible group still blocks", [](Parts& p) { p.front.AddComponent<CanvasGroup>().alpha = 0.0f; },
         "front"},
        {"back moved last", [](Parts& p) { p.back.transform().SetAsLastSibling(); }, "back"},
        {"back's canvas sorts above",
         [](Parts& p) {
             p.extraRoot = &p.test.MakeCanvas("above", 1);
             p.back.transform().SetParent(&p.extraRoot->transform(), false);
         },
         "back"},
        {"front's canvas sorts below",
         [](Parts& p) {
             p.extraRoot = &p.test.MakeCanvas("below", -1);
             p.front.transform().SetParent(&p.extraRoot->transform(), false);
         },
         "back"},
        {"front clipped by a mask",
         [](Parts& p) {
             // The mask covers 0 to 60 on both axes, so the tap at (100, 100) falls inside front's
             // rectangle but outside the part that shows.
             GameObject& clip = p.test.MakeElement("clip", p.canvas.transform(), {0, 0}, {60, 60}, false);
             clip.AddComponent<RectMask>();
             p.front.transform().SetParent(&clip.transform(), false);
         },
         "back"},
        {"front scaled to nothing", [](Parts& p) { p.front.transform().SetLocalScale(Vec3(0.0f)); }, "back"},
        {"canvas switched off", [](Parts& p) { p.canvas.GetComponent<Canvas>()->SetEnabled(false); }, "view"},
    };
    for (const Case& c : cases) {
        GameObject& root = MakeCanvas("root");
        // The two overlap from 50 to 200 on both axes, so the tap at (100, 100) lies on both and
        // the case decides which one takes it.
        Parts parts{*this, root, MakeElement("back", root.transform(), {0, 0}, {200, 200}),
                    MakeElement("front", root.transform(), {50, 50}, {200, 200})};
        parts.back.AddComponent<PressRecorder>(log);
        parts.front.AddComponent<PressRecorder>(log);
        c.arrange(parts);
        log.clear();
        Tap({100, 100});
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.front(), c.expected + ":down") << c.what;
        // An extra canvas is a root of its own and does not go with this one; left alive, it could
        // take the next case's tap at the same point.
        scene.Destroy(root);
        if (parts.extraRoot)
            scene.Destroy(*parts.extraRoot);
        Frame();
    }
}

TEST_F(EventSystemTest, EventsBubbleUpAndOnlyAMissReachesTheGameView) {
    GameObject& button = MakeElement("button", canvas.transform(), {0, 0}, {200, 100});
    button.AddComponent<PressRecorder>(log);
    MakeElement("label", button.transform(), {10, 10}, {180, 80});  // an image without handlers
    MakeElement("blocker", canvas.transform(), {500, 0}, {100, 100});

    // The point lies on the label, which has no handlers, so the events go up to its parent and
    // are logged under the button's name.
    Tap({50, 50});
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));

    log.clear();
    script.Press({550, 50});
    Frame();
    EXPECT_TRUE(events.IsPointerOverUi(Pointer::kMouseId));
    script.Release();
    Frame();
    EXPECT_EQ(log, Log{});  // a plain image takes the pointer from the game view

    script.Press({800, 700});
    Frame();
    EXPECT_FALSE(events.IsPointerOverUi(Pointer::kMouseId));
    script.Release();
    Frame();
    EXPECT_EQ(log, (Log{"view:down", "view:up", "view:click"}));
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameElement) {
    MakeElement("a", canvas.transform(), {0, 0}, {100, 100}).AddComponent<PressRecorder>(log);
    MakeElement("b", canvas.transform(), {200, 0}, {100, 100}).AddComponent<PressRecorder>(log);
    struct Case {
        std::vector<Vec2> path;
        Log expected;
    };
    // The element under the pointer at the release decides the click, wherever the pointer went in
    // between. Moves of 200 pixels do not turn into drags here because the pressed element handles
    // none. The game view does take drags, so its case moves just 7 pixels, from the gap at 105 to
    // 98 on a, and stays a press.
    const std::vector<Case> cases = {
        {{{50, 50}}, {"a:down", "a:up", "a:click"}},
        {{{50, 50}, {250, 50}}, {"a:down", "a:up"}},
        {{{50, 50}, {500, 500}}, {"a:down", "a:up"}},
        {{{50, 50}, {250, 50}, {60, 60}}, {"a:down", "a:up", "a:click"}},  // back over it in time
        {{{105, 50}, {98, 50}}, {"view:down", "view:up"}},  // ends over an element: no game-view click
    };
    for (const Case& c : cases) {
        log.clear();
        Gesture(c.path);
        EXPECT_EQ(log, c.expected) << "from (" << c.path.front().x << ", " << c.path.front().y << ")";
    }
}

TEST_F(EventSystemTest, APressBecomesADragPastTheThreshold) {
    MakeElement("card", canvas.transform(), {0, 0}, {200, 200}).AddComponent<DraggablePressRecorder>(log);
    struct Case {
        Vec2 press;
        float distance;
        Log expected;
    };
    // Nine pixels remain a click and ten already start a drag, so the limit itself counts as past.
    // The first frame of a drag delivers beginDrag and drag together, the up comes before endDrag,
    // and no click follows.
    const std::vector<Case> cases = {
        {{50, 50}, 9.0f, {"card:down", "card:up", "card:click"}},
        {{50, 50}, 10.0f, {"card:down", "card:beginDrag", "card:drag", "card:up", "card:endDrag"}},
        {{500, 500}, 9.0f, {"view:down", "view:up", "view:click"}},
        {{500, 500}, 30.0f, {"view:down", "view:beginDrag", "view:drag", "view:up", "view:endDrag"}},
    };
    for (const Case& c : cases) {
        log.clear();
        Gesture({c.press, c.press + Vec2(0, c.distance)});
        EXPECT_EQ(log, c.expected) << c.distance << " px from (" << c.press.x << ", " << c.press.y << ")";
    }
}

TEST_F(EventSystemTest, ADragHandlerAboveTakesThePressOverFromTheElementPressed) {
    GameObject& list = MakeElement("list", canvas.transform(), {0, 0}, {300, 300}, false);
    list.AddComponent<DragRecorder>(log);
    MakeElement("entry", list.transform(), {0, 0}, {300, 100}).AddComponent<PressRecorder>(log);

    // The 30-pixel move crosses the threshold and hands the press to the list, so the entry gets
    // its up before beginDrag and hears nothing at the release. All three points lie on the entry,
    // which rules out leaving it as the reason for the missing click.
    Gesture({{50, 50}, {50, 80}, {50, 90}});
    EXPECT_EQ(log,
              (Log{"entry:down", "entry:up", "list:beginDrag", "list:drag", "list:drag", "list:endDrag"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheElementsUnderThePointer) {
    GameObject& card = MakeElement("card", canvas.transform(), {0, 0}, {200, 200});
    card.AddComponent<HoverRecorder>(log);
    MakeElement("icon", card.transform(), {100, 100}, {50, 50}).AddComponent<HoverRecorder>(log);

    // The icon covers 100 to 150 on both axes. Moving onto it does not exit the card, because a
    // child under the pointer keeps its parent hovered.
    for (const Vec2 at : {Vec2(500, 500), Vec2(20, 20), Vec2(120, 120), Vec2(20, 20), Vec2(500, 500)}) {
        script.MoveTo(at);
        Frame();
    }
    EXPECT_EQ(log, (Log{"card:enter", "icon:enter", "icon:exit", "card:exit"}));

    log.clear();
    script.TouchDown(0, {120, 120});
    Frame();
    EXPECT_EQ(log, (Log{"card:enter", "icon:enter"}));  // from the outside in
    script.TouchUp(0);
    Frame();
    EXPECT_EQ(log,
              (Log{"card:enter", "icon:enter", "icon:exit", "card:exit"}));  // a lifted finger hovers nothing
}

TEST_F(EventSystemTest, SwitchedOffItDeliversNothingAndForgetsPressesInProgress) {
    MakeElement("button", canvas.transform(), {0, 0}, {100, 100}).AddComponent<PressRecorder>(log);

    events.SetEnabled(false);
    // One tap on the button and one on empty space show that neither elements nor the game view
    // hear anything.
    Tap({50, 50});
    Tap({500, 500});
    EXPECT_EQ(log, Log{});

    events.SetEnabled(true);
    script.Press({50, 50});
    Frame();
    // Being off for a frame drops the press, so the later release has no press to end.
    events.SetEnabled(false);
    Frame();
    events.SetEnabled(true);
    script.Release();
    Frame();
    EXPECT_EQ(log, Log{"button:down"});  // no up, no click for the press it forgot

    events.SetEnabled(false);
    script.Press({50, 50});
    Frame();
    events.SetEnabled(true);
    Frame();
    script.Release();
    Frame();
    EXPECT_EQ(log, Log{"button:down"});  // held across the switch: ignored until released

    // The pointer was released in between, so a fresh tap works in full; the first down in the log
    // is left from the press above.
    Tap({50, 50});
    EXPECT_EQ(log, (Log{"button:down", "button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, AFingerHeldAcrossTheSwitchIsIgnoredUntilLifted) {
    GameObject& card = MakeElement("card", canvas.transform(), {0, 0}, {100, 100});
    card.AddComponent<HoverRecorder>(log);
    card.AddComponent<PressRecorder>(log);

    events.SetEnabled(false);
    script.TouchDown(0, {50, 50});
    Frame();
    events.SetEnabled(true);
    Frame();
    // Moving the held finger must not start a hover either: a single enter would break the empty
    // log below.
    script.TouchMove(0, {60, 60});
    Frame();
    script.TouchUp(0);
    Frame();
    EXPECT_EQ(log, Log{});

    script.TouchDown(1, {50, 50});
    Frame();
    EXPECT_EQ(log, (Log{"card:enter", "card:down"}));
}

TEST_F(EventSystemTest, AHandlerSwitchingItOffStopsTheRestOfTheFrame) {
    MakeElement("first", canvas.transform(), {0, 0}, {100, 100}).AddComponent<OnPress>([](OnPress& self) {
        self.scene().eventSystem().SetEnabled(false);
    });
    MakeElement("second", canvas.transform(), {200, 0}, {100, 100}).AddComponent<PressRecorder>(log);

    // Both fingers land in the same frame. The first one's handler switches the system off, and
    // the second press, on an element that would log it, has to be dropped.
    script.TouchDown(0, {50, 50});
    script.TouchDown(1, {250, 50});
    Frame();
    // Shows that the handler ran; the log cannot, since OnPress writes nothing to it.
    EXPECT_FALSE(events.enabled());
    events.SetEnabled(true);
    script.TouchUp(0);
    script.TouchUp(1);
    Frame(2);
    EXPECT_EQ(log, Log{});
}

TEST_F(EventSystemTest, APressedElementDestroyedByItsHandlerHearsNoMore) {
    GameObject& pickup = MakeElement("pickup", canvas.transform(), {0, 0}, {100, 100});
    // Added before the recorder, so it hears the press first, and the recorder on the same object
    // does not even get the down.
    pickup.AddComponent<OnPress>([](OnPress& self) { self.scene().Destroy(self.gameObject()); });
    pickup.AddComponent<DraggablePressRecorder>(log);

    Gesture({{50, 50}, {50, 90}});
    EXPECT_EQ(log, Log{});
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenItAndEveryGroupAboveAllowIt) {
    struct Case {
        bool button, group, clicked;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        GameObject& panel = MakeElement("panel", canvas.transform(), {0, 0}, {300, 300}, false);
        panel.AddComponent<CanvasGroup>().interactable = c.group;
        auto& button = MakeElement("button", panel.transform(), {0, 0}, {100, 100}).AddComponent<Button>();
        button.interactable = c.button;
        int clicks = 0;
        button.onClick.Subscribe([&] { ++clicks; });
        Tap({50, 50});
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << "button " << c.button << ", group " << c.group;
        EXPECT_EQ(button.IsInteractable(), c.clicked);
        // Removes the button, whose handler refers to this iteration's clicks, before that
        // variable goes out of scope and another panel takes the same place.
        scene.Destroy(panel);
        Frame();
    }
}

TEST_F(EventSystemTest, AWorldSpaceCanvasTakesThePointerOnlyThroughTheCameraHook) {
    GameObject& sign = scene.CreateGameObject("sign");
    auto& signRect = sign.AddComponent<RectTransform>();
    signRect.sizeDelta = {100, 100};
    signRect.pivot = Vec2(0.0f);
    auto& world = sign.AddComponent<Canvas>();
    world.renderMode = Canvas::RenderMode::WorldSpace;
    world.sortOrder = 10;
    MakeElement("plate", sign.transform(), {0, 0}, {100, 100}).AddComponent<PressRecorder>(log);

    Tap({50, 50});
    EXPECT_EQ(log.front(), "view:down");

    log.clear();
    // The hook turns a screen point into a point on the given canvas; returning it unchanged puts
    // (50, 50) on the plate, which covers 0 to 100.
    events.worldCanvasPoint = [](const Canvas&, Vec2 screen) { return std::optional<Vec2>(screen); };
    Tap({50, 50});
    EXPECT_EQ(log.front(), "plate:down");

    log.clear();
    MakeElement("hud", canvas.transform(), {0, 0}, {100, 100}).AddComponent<PressRecorder>(log);
    Tap({50, 50});
    EXPECT_EQ(log.front(), "hud:down");  // screen space lies above every world-space canvas
}

}  // namespace
}  // namespace engine
