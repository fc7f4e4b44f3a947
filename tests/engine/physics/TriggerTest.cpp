#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Writes "self>other:enter" for each trigger call; may act on an enter to test re-entrancy.
class TouchLog : public Component {
public:
    explicit TouchLog(Log& log) : log_(&log) {}
    void OnTriggerEnter(Collider& other) override {
        Note(other, "enter");
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note(other, "exit"); }
    std::function<void(Collider&)> onEnter;

private:
    void Note(const Collider& other, const char* what) {
        log_->push_back(gameObject().name() + ">" + other.gameObject().name() + ":" + what);
    }
    Log* log_;
};

class PhysicsTrigger : public ::testing::Test {
protected:
    // A drop zone: a trigger box, as the reserves carry.
    GameObject& Volume(const std::string& name, const Vec3& at) {
        GameObject& object = Logged(name, at);
        object.AddComponent<BoxCollider>(Vec3(2)).SetTrigger(true);
        return object;
    }
    // A walker: a solid capsule tagged as the game tags villagers.
    GameObject& Walker(const std::string& name, const Vec3& at) {
        GameObject& object = Logged(name, at);
        object.SetTag("Player");
        object.AddComponent<CapsuleCollider>(0.3f, 1.8f);
        return object;
    }
    GameObject& Logged(const std::string& name, const Vec3& at) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<TouchLog>(log);
        return object;
    }
    void Step() { physics.Step(0.02); }
    Log Take() { return std::exchange(log, {}); }

    Log log;  // outlives the engine, whose teardown may still write to it
    Engine engine;
    Scene& scene = engine.scene();
    PhysicsWorld& physics = scene.physics();
};

TEST_F(PhysicsTrigger, EnterAndExitReachBothSidesWithTheOtherCollider) {
    Volume("collector", Vec3(0));
    GameObject& villager = Walker("villager", Vec3(10, 0, 0));
    std::string tagSeen;
    scene.FindByName("collector")->GetComponent<TouchLog>()->onEnter = [&](Collider& other) {
        tagSeen = other.gameObject().tag();
    };
    Step();
    EXPECT_EQ(Take(), Log{});

    villager.transform().SetPosition(Vec3(0.5f, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"collector>villager:enter", "villager>collector:enter"}));
    EXPECT_EQ(tagSeen, "Player");
    Step();
    EXPECT_EQ(Take(), Log{});  // staying is not entering again

    villager.transform().SetPosition(Vec3(-10, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"collector>villager:exit", "villager>collector:exit"}));
}

// The reserve lifts its drop zone 8 units and tweens it back, so a villager waiting inside is
// touched again. Run through whole frames, as the game runs it.
TEST_F(PhysicsTrigger, VolumeMovedAwayAndBackEntersAgain) {
    GameObject& collector = Volume("collector", Vec3(0));
    Walker("villager", Vec3(0));
    HeadlessRunner runner(engine);
    runner.RunFor(0.1);
    EXPECT_EQ(Take(), (Log{"collector>villager:enter", "villager>collector:enter"}));

    collector.transform().SetLocalPosition(Vec3(0, 8, 0));
    runner.RunFor(0.05);
    collector.transform().SetLocalPosition(Vec3(0));
    runner.RunFor(0.05);
    EXPECT_EQ(Take(), (Log{"collector>villager:exit", "villager>collector:exit", "collector>villager:enter",
                           "villager>collector:enter"}));
}

TEST_F(PhysicsTrigger, OnlyPairsWithATriggerOnSeparateObjectsTouch) {
    Walker("walker-a", Vec3(0));
    Walker("walker-b", Vec3(0.2f, 0, 0));  // two solids: no trigger, no call
    GameObject& zone = Volume("zone", Vec3(20, 0, 0));
    zone.AddComponent<SphereCollider>(0.5f);  // its own solid part does not touch its volume
    Volume("zone-2", Vec3(21.8f, 0, 0));      // two volumes do touch
    Step();
    EXPECT_EQ(Take(), (Log{"zone>zone-2:enter", "zone-2>zone:enter"}));
    EXPECT_EQ(physics.triggerContactCount(), 1u);
}

TEST_F(PhysicsTrigger, CallsFollowTheRegistrationOrderOfEachPair) {
    Volume("v1", Vec3(0));
    Volume("v2", Vec3(1, 0, 0));
    GameObject& w3 = Walker("w3", Vec3(50, 0, 0));
    GameObject& w4 = Walker("w4", Vec3(-50, 0, 0));
    Step();
    Take();
    w4.transform().SetPosition(Vec3(0.4f, 0, 0));  // placed first, registered last
    w3.transform().SetPosition(Vec3(0.6f, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"v1>w3:enter", "w3>v1:enter", "v1>w4:enter", "w4>v1:enter", "v2>w3:enter",
                           "w3>v2:enter", "v2>w4:enter", "w4>v2:enter"}));
    scene.FindByName("v1")->transform().SetPosition(Vec3(0, 30, 0));
    w3.transform().SetPosition(Vec3(50, 0, 0));
    Step();
    EXPECT_EQ(Take(), (Log{"v1>v2:exit", "v2>v1:exit", "v1>w3:exit", "w3>v1:exit", "v1>w4:exit", "w4>v1:exit",
                           "v2>w3:exit", "w3>v2:exit"}));
}

// Whichever way a side stops while touching, the survivor hears the exit at once and the side
// that stopped hears nothing; one that comes back while still inside is entered afresh.
TEST_F(PhysicsTrigger, SideThatStopsWhileTouchingLeavesTheSurvivorAnExit) {
    struct Case {
        const char* how;
        std::function<void(GameObject&, Scene&)> stop;
        std::function<void(GameObject&)> resume;  // none when destroyed
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject& o, Scene&) { o.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject& o, Scene&) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"object destroyed", [](GameObject& o, Scene& s) { s.Destroy(o); }, nullptr},
        {"collider destroyed", [](GameObject& o, Scene& s) { s.Destroy(*o.GetComponent<Collider>()); },
         nullptr},
    };
    for (const Case& c : cases) {
        Log record;
        {
            Engine run;
            Scene& s = run.scene();
            GameObject& zone = s.CreateGameObject("zone");
            zone.AddComponent<BoxCollider>(Vec3(2)).SetTrigger(true);
            zone.AddComponent<TouchLog>(record);
            GameObject& villager = s.CreateGameObject("villager");
            villager.AddComponent<CapsuleCollider>();
            villager.AddComponent<TouchLog>(record);
            s.physics().Step(0.02);
            record.clear();

            c.stop(villager, s);
            EXPECT_EQ(record, Log{"zone>villager:exit"}) << c.how;
            EXPECT_EQ(s.physics().triggerContactCount(), 0u) << c.how;
            HeadlessRunner(run).RunFor(0.1);  // frees what was destroyed; no late calls
            EXPECT_EQ(record, Log{"zone>villager:exit"}) << c.how;
            if (!c.resume)
                continue;
            record.clear();
            c.resume(villager);
            s.physics().Step(0.02);
            EXPECT_EQ(record, (Log{"zone>villager:enter", "villager>zone:enter"})) << c.how;
            record.clear();
        }
    }
}

// Callbacks that break pairs whose enter is still to come: a side is owed an exit only for an
// enter it heard, whichever end of the pair went away.
TEST_F(PhysicsTrigger, CallbacksMayBreakPairsNotYetAnnounced) {
    GameObject& zone = Volume("zone", Vec3(0));
    GameObject& first = Walker("first", Vec3(0));
    Walker("second", Vec3(0.5f, 0, 0));
    const Handle<GameObject> third(Walker("third", Vec3(-0.5f, 0, 0)));
    zone.GetComponent<TouchLog>()->onEnter = [&](Collider&) {
        if (third)
            scene.Destroy(*third);
    };
    first.GetComponent<TouchLog>()->onEnter = [&](Collider& other) { scene.Destroy(other.gameObject()); };
    HeadlessRunner(engine).RunFor(0.1);
    EXPECT_EQ(Take(), (Log{"zone>first:enter", "first>zone:enter", "first>zone:exit"}));
    EXPECT_EQ(physics.triggerContactCount(), 0u);
}

// Steps look again only at what moved, came or went: after every step of a crowd where a few
// colliders move, switch off, come back (at once or later) or change radius at random, each pair of colliders
// that overlap has heard its enter on both sides and each pair that does not holds no contact.
TEST_F(PhysicsTrigger, ContactsStayExactWhileAFewOfManyCollidersChange) {
    struct Body {
        GameObject* object;
        SphereCollider* collider;
    };
    std::vector<Body> bodies;
    std::set<std::pair<std::string, std::string>> heard;  // (self, other) entered and not exited
    for (int i = 0; i < 16; ++i) {
        GameObject& object = scene.CreateGameObject("b" + std::to_string(i));
        auto& sphere = object.AddComponent<SphereCollider>(i < 5 ? 1.0f : 0.5f);
        sphere.SetTrigger(i < 5);
        object.AddComponent<TouchLog>(log);
        bodies.push_back({&object, &sphere});
    }
    std::mt19937 random(11);
    const auto spot = [&] {
        // Off the quarter grid, so that no two centres lie exactly at the touching distance.
        return Vec3(static_cast<float>(random() % 40) * 0.25f + 0.013f * static_cast<float>(random() % 7), 0,
                    static_cast<float>(random() % 40) * 0.25f);
    };
    for (Body& body : bodies)
        body.object->transform().SetPosition(spot());
    // Takes in the calls heard so far; the log holds "self>other:enter" or ":exit".
    const auto hear = [&](int step) {
        for (const std::string& line : Take()) {
            const std::size_t arrow = line.find('>');
            const std::size_t colon = line.find(':');
            const std::pair<std::string, std::string> pair{line.substr(0, arrow),
                                                           line.substr(arrow + 1, colon - arrow - 1)};
            if (line.ends_with(":enter")) {
                EXPECT_TRUE(heard.insert(pair).second) << line << " at step " << step;
            } else {
                EXPECT_EQ(heard.erase(pair), 1u) << line << " at step " << step;
            }
        }
    };
    for (int step = 0; step < 400; ++step) {
        for (Body& body : bodies) {
            switch (random() % 24) {
                case 0:
                case 1:
                case 2:
                    body.object->transform().SetPosition(spot());
                    break;
                case 3:
                    body.collider->SetEnabled(!body.collider->enabled());
                    hear(step);                     // a survivor hears its exit at once
                    if (!body.collider->enabled())  // the side that stops hears nothing more
                        std::erase_if(heard, [&](const auto& h) { return h.first == body.object->name(); });
                    break;
                case 4:
                    // Off and straight back on: still inside, both sides are entered afresh.
                    if (!body.collider->enabled())
                        break;
                    body.collider->SetEnabled(false);
                    hear(step);
                    std::erase_if(heard, [&](const auto& h) { return h.first == body.object->name(); });
                    body.collider->SetEnabled(true);
                    break;
                case 5:
                    body.collider->SetRadius(body.collider->radius() == 0.5f ? 0.75f : 0.5f);
                    break;
                default:
                    break;
            }
        }
        Step();
        hear(step);
        std::size_t touching = 0;
        bool onTheEdge = false;
        for (std::size_t a = 0; a < bodies.size(); ++a) {
            for (std::size_t b = a + 1; b < bodies.size(); ++b) {
                const Body& x = bodies[a];
                const Body& y = bodies[b];
                const bool live = x.collider->enabled() && y.collider->enabled();
                const bool trigger = x.collider->isTrigger() || y.collider->isTrigger();
                const float gap =
                    glm::distance(x.object->transform().position(), y.object->transform().position()) -
                    x.collider->radius() - y.collider->radius();
                if (std::abs(gap) < 1e-3f) {
                    onTheEdge = true;
                    continue;
                }
                const bool overlap = live && trigger && gap < 0.0f;
                touching += overlap ? 1 : 0;
                const std::string& xn = x.object->name();
                const std::string& yn = y.object->name();
                EXPECT_EQ(heard.contains({xn, yn}), overlap) << xn << " " << yn << " at step " << step;
                EXPECT_EQ(heard.contains({yn, xn}), overlap) << yn << " " << xn << " at step " << step;
            }
        }
        if (!onTheEdge) {
            EXPECT_EQ(physics.triggerContactCount(), touching) << "at step " << step;
        }
    }
}

}  // namespace
}  // namespace engine
