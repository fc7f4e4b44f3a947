/*
 * Follows objects and components through a scene's frames by logging each lifecycle call and
 * comparing the whole log, so a missing, extra or misplaced call fails. Creation, enabling and
 * disabling take effect at once, first ticks and ticks come with the frame, and destruction is
 * split: an object reads as gone immediately but is freed when the frame ends. The later tests
 * cover lookups, which skip inactive objects unless asked, and how transforms combine with those
 * of their parents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Writes every lifecycle call it receives into a shared log, tagged with its label.
class Recorder : public Component {
public:
    // Keeps a pointer to the caller's log, which must therefore live longer than the component.
    Recorder(std::vector<std::string>& log, std::string label) : log_(&log), label_(std::move(label)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFirstTick() override { Note("first"); }
    void Tick() override { Note("tick"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { log_->push_back(label_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string label_;
};

// Sees the other component of its object in OnCreate: proves components are all there by then.
class Peer : public Component {};
class SeesPeer : public Component {
public:
    void OnCreate() override { sawPeer = GetComponent<Peer>() != nullptr; }
    bool sawPeer = false;
};

class SceneTest : public ::testing::Test {
protected:
    // The runner is temporary; all state that lasts between frames is in the engine.
    void Frame() { HeadlessRunner(engine).RunFrames(1); }
    std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Scene& scene = engine.scene();
};

TEST_F(SceneTest, LifecycleOrderFromCreateToDestroy) {
    GameObject& object = scene.CreateGameObject("a");
    object.AddComponent<Recorder>(log, "a");
    Frame();
    Frame();
    scene.Destroy(object);
    Frame();
    // The first tick is followed by an ordinary tick in the same frame. The third frame adds no
    // tick, since the object was disabled by the destroy call before it, and the frame's end
    // brings the final call.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:first", "a:tick", "a:tick",
                                             "a:disable", "a:destroy"}));
}

TEST_F(SceneTest, TemplateCreatesEveryComponentBeforeAnyEnable) {
    const Template recipe("house", [&](GameObject& root) {
        root.AddComponent<Recorder>(log, "root");
        // Added before the component it looks for, so it finds it only if creation calls wait
        // until the whole recipe has been built.
        root.AddComponent<SeesPeer>();
        root.AddComponent<Peer>();
        GameObject& child = root.scene().CreateGameObject("door", &root.transform());
        child.AddComponent<Recorder>(log, "door");
    });
    GameObject& house = scene.Instantiate(recipe, Vec3(1, 2, 3));
    EXPECT_EQ(house.name(), "house");
    EXPECT_EQ(house.transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(house.GetComponent<SeesPeer>()->sawPeer);
    // Outside a template a component is created and enabled in one go. Here both creations come
    // first, the child's included, and then the enables in the same order.
    EXPECT_EQ(log, (std::vector<std::string>{"root:create", "door:create", "root:enable", "door:enable"}));
}

TEST_F(SceneTest, DestroyedObjectReadsGoneAtOnceButIsFreedAtFrameEnd) {
    GameObject& object = scene.CreateGameObject("doomed");
    GameObject& child = scene.CreateGameObject("child", &object.transform());
    Recorder& recorder = child.AddComponent<Recorder>(log, "child");
    // Handles are taken before the destroy call, so they show that existing handles change their
    // answer, for the child as well as for the object named in the call.
    const Handle<GameObject> handle(object);
    const Handle<Recorder> childHandle(recorder);

    GameObject& sibling = scene.CreateGameObject("sibling", &object.transform());
    scene.Destroy(object);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    // An object nothing pointed at before it went reads gone to the first handle taken after.
    EXPECT_FALSE(Handle<GameObject>(sibling));
    EXPECT_EQ(scene.FindByName("child"), nullptr);
    // Destroying the parent takes both children with it, so all three wait to be freed.
    EXPECT_EQ(scene.objectCount(), 3u);  // still in memory until the frame ends
    EXPECT_EQ(log.back(), "child:disable");

    Frame();
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_FALSE(handle);  // outlives its target
    EXPECT_EQ(log.back(), "child:destroy");
    // The child was destroyed before its first frame, so it was disabled and freed without ever
    // ticking.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child:tick"), 0);
}

TEST_F(SceneTest, ActiveFlagsFollowTheHierarchy) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Recorder>(log, "child");
    // Drops the create and enable entries, so that only the changes below are compared.
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The child is already inactive through its parent, so this changes its own flag only and logs
    // nothing. It is what keeps the child inactive when the parent comes back.
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    // Four flag changes give two calls, because a call is made only when the state in the
    // hierarchy really flips.
    EXPECT_EQ(log, (std::vector<std::string>{"child:disable", "child:enable"}));

    // Moving under an inactive parent deactivates too.
    GameObject& shelf = scene.CreateGameObject("shelf");
    shelf.SetActive(false);
    child.transform().SetParent(&shelf.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(log.back(), "child:disable");
}

TEST_F(SceneTest, DisabledComponentDoesNotTickAndGetsItsFirstTickWhenLive) {
    GameObject& object = scene.CreateGameObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(log, "a");
    // Adding the component has already enabled it, so this disables it before it ever ticked.
    recorder.SetEnabled(false);
    Frame();
    recorder.SetEnabled(true);
    Frame();
    // The frame spent disabled leaves no entry and does not use up the first tick, which comes in
    // the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "a:disable", "a:enable", "a:first",
                                             "a:tick"}));
}

TEST_F(SceneTest, ComponentAddedDuringTickStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& log) : log_(&log) {}
        void Tick() override {
            // Adds the component just once, while the scene is in the middle of ticking; that must
            // not disturb the tick in progress.
            if (!spawned_)
                gameObject().AddComponent<Recorder>(*log_, "late");
            spawned_ = true;
        }

    private:
        std::vector<std::string>* log_;
        bool spawned_ = false;
    };
    scene.CreateGameObject("spawner").AddComponent<Spawner>(log);
    Frame();
    // Created and enabled at once, but not ticked in the frame that added it, although that frame
    // was still running.
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable", "late:first", "late:tick"}));
}

TEST_F(SceneTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& object = scene.CreateGameObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(log, "a");
    object.AddComponent<Peer>();
    scene.Destroy(recorder);
    // The lookup stops finding the component at once; it is removed from the object and told of
    // its destruction only at the frame's end.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(log.back(), "a:destroy");
}

TEST_F(SceneTest, LookUpsByNameTagAndType) {
    GameObject& a = scene.CreateGameObject("a");
    a.SetTag("Player");
    a.AddComponent<Peer>();
    GameObject& b = scene.CreateGameObject("b", &a.transform());
    b.AddComponent<Peer>();
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.AddComponent<Peer>();
    hidden.SetActive(false);

    EXPECT_EQ(scene.FindByName("b"), &b);
    // Lookups by name pass over inactive objects.
    EXPECT_EQ(scene.FindByName("hidden"), nullptr);
    EXPECT_EQ(scene.FindWithTag("Player"), &a);
    EXPECT_EQ(scene.FindAll<Peer>().size(), 2u);
    // The flag asks for inactive objects too, which adds the hidden one.
    EXPECT_EQ(scene.FindAll<Peer>(true).size(), 3u);
    // The search includes the starting object, so both a and its child b count. The upward search
    // below likewise begins with b itself and does not go on to a.
    EXPECT_EQ(a.GetComponentsInChildren<Peer>().size(), 2u);
    EXPECT_EQ(b.GetComponentInParent<Peer>(), b.GetComponent<Peer>());
    EXPECT_EQ(a.transform().Find("b"), &b.transform());
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    parent.transform().SetLocalEulerAngles(Vec3(0, 90, 0));
    parent.transform().SetLocalScale(Vec3(2));

    GameObject& kept = scene.CreateGameObject("kept");
    kept.transform().SetPosition(Vec3(1, 2, 3));
    // Keeping the world pose means that the local one has to make up for the parent: under a scale
    // of 2 the local scale becomes 0.5, so the scale in the world stays 1.
    kept.transform().SetParent(&parent.transform(), true);
    const Vec3 world = kept.transform().position();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 3, 1e-4);
    EXPECT_NEAR(kept.transform().lossyScale().x, 1, 1e-4);

    GameObject& moved = scene.CreateGameObject("moved");
    moved.transform().SetPosition(Vec3(1, 0, 0));
    // Keeps the local numbers instead, so the same (1, 0, 0) now means another place in the world.
    moved.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(moved.transform().localPosition(), Vec3(1, 0, 0));
    // One unit along the parent's x: rotated 90° about y (x -> -z) and scaled by 2.
    const Vec3 placed = moved.transform().position();
    EXPECT_NEAR(placed.x, 10, 1e-4);
    EXPECT_NEAR(placed.z, -2, 1e-4);

    parent.transform().SetPosition(Vec3(0, 0, 0));
    EXPECT_NEAR(moved.transform().position().x, 0, 1e-4);  // children follow a moved parent
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Angles come back between 0 and 360, so 270 and 350 must not return as -90 and -10.
    for (const Vec3 degrees : {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(10, 270, 350), Vec3(80, 10, 5)}) {
        const Vec3 back = ToEulerDegrees(EulerDegrees(degrees));
        EXPECT_NEAR(back.x, degrees.x, 1e-3) << degrees.x << "," << degrees.y << "," << degrees.z;
        EXPECT_NEAR(back.y, degrees.y, 1e-3);
        EXPECT_NEAR(back.z, degrees.z, 1e-3);
    }
}

}  // namespace
}  // namespace engine
