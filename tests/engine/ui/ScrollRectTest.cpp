/*
 * Checks that a scroll view moves its content with a drag, keeps it between its two ends and lets
 * it glide on after a flick. Build makes the view, its content and one entry, and leaves content
 * and scroll pointing at the newest pair. A test then sets the position or scripts the pointer and
 * reads the content's bounds on the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class EntryRecorder : public Component, public PointerUpHandler, public PointerClickHandler {
public:
    explicit EntryRecorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerUp(const PointerEventData&) override { log_->push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log_->push_back("click"); }

private:
    std::vector<std::string>* log_;
};

// A 200 x 200 view at the screen's corner over content three views long on one axis.
class ScrollRectTest : public UiTestScene {
public:
    void Build(Vec2 contentSize, bool horizontal) {
        GameObject& view = MakeElement("view", canvas.transform(), {0, 0}, {200, 200});
        view.AddComponent<RectMask>();
        GameObject& list = MakeElement("content", view.transform(), {0, 0}, contentSize, false);
        content = list.GetComponent<RectTransform>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        MakeElement("entry", list.transform(), {0, 0}, {100, 100}).AddComponent<EntryRecorder>(log);
    }
    Rect contentBounds() const { return CanvasBounds(*content); }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::string> log;
};

TEST_F(ScrollRectTest, NormalizedPositionCountsFromTheLeftAndFromTheBottom) {
    struct Case {
        bool horizontal;
        Vec2 position;
        Vec2 contentTopLeft;
    };
    // The content can travel 600 - 200 = 400. Horizontally 0.25 moves it 100 to the left, while
    // vertically 0 is the bottom and shows the full -400, and 1 is the top.
    const std::vector<Case> cases = {
        {true, {0, 0}, {0, 0}},     {true, {1, 0}, {-400, 0}}, {true, {0.25f, 0}, {-100, 0}},
        {false, {0, 0}, {0, -400}}, {false, {0, 1}, {0, 0}},   {false, {0, 0.5f}, {0, -200}},
    };
    for (const Case& c : cases) {
        Build(c.horizontal ? Vec2(600, 200) : Vec2(200, 600), c.horizontal);
        scroll->SetNormalizedPosition(c.position);
        EXPECT_EQ(contentBounds().min, c.contentTopLeft) << c.position.x << ", " << c.position.y;
        EXPECT_EQ(scroll->normalizedPosition(), c.position);
        // Build adds another view at the same place and does not remove this one.
        scroll->gameObject().SetActive(false);
    }
}

TEST_F(ScrollRectTest, DraggingMovesTheContentUpToItsEndsAndPressesNothing) {
    Build({600, 200}, true);
    // Without inertia the position depends on the pointer alone, which allows exact comparison.
    scroll->inertia = false;
    script.Press({50, 50});  // on the entry
    script.NextFrame();
    script.MoveTo({0, 60});  // past the threshold: the view takes the press over
    Frame(2);
    EXPECT_EQ(contentBounds().min, Vec2(-50, 0));  // the vertical part of the move is not the view's
    EXPECT_EQ(log, std::vector<std::string>{"up"});

    script.MoveTo({-1000, 60});
    Frame();
    EXPECT_EQ(contentBounds().min, Vec2(-400, 0));
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1.0f);

    // The 100 pixels back count from the last pointer position, not from where the content reached
    // its end: the whole way from 50 to -900 would still leave it at -400.
    script.MoveTo({-900, 60});
    script.Release();
    Frame(3);
    EXPECT_EQ(contentBounds().min, Vec2(-300, 0));
    EXPECT_EQ(log, std::vector<std::string>{"up"});  // and no click
}

TEST_F(ScrollRectTest, ContentNoBiggerThanTheViewDoesNotScroll) {
    Build({200, 200}, true);
    scroll->inertia = false;
    script.Press({150, 150});
    script.NextFrame();
    script.MoveTo({50, 150});
    script.Release();
    Frame(3);
    EXPECT_EQ(contentBounds().min, Vec2(0, 0));
    // With no room to travel, the position reads as zero instead of dividing by zero.
    EXPECT_EQ(scroll->normalizedPosition(), Vec2(0, 0));
}

TEST_F(ScrollRectTest, AFlickGlidesOnAfterTheReleaseAndStopsWithinTheEnds) {
    Build({600, 200}, true);
    script.Press({190, 150});
    for (const float x : {170.0f, 150.0f, 130.0f, 110.0f}) {
        script.NextFrame();
        script.MoveTo({x, 150});
    }
    // The release shares the frame of the last move, so the five frames below play the script
    // exactly to its end, with four moves of 20 pixels behind it.
    script.Release();
    Frame(5);
    const float released = contentBounds().min.x;
    EXPECT_LT(released, -80.0f);  // the finger moved it 80, and it glides on from the release frame
    Frame(5);
    const float gliding = contentBounds().min.x;
    EXPECT_LT(gliding, released);
    EXPECT_LT(scroll->velocity().x, 0.0f);

    runner.RunFor(10.0);
    // Ten seconds are enough for the glide to settle at exactly zero, not at a small remainder.
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
    EXPECT_LT(contentBounds().min.x, gliding);
    EXPECT_GE(contentBounds().min.x, -400.0f);
}

}  // namespace
}  // namespace engine
