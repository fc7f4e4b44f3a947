#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FastForward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/WallClock.h"

namespace engine {

class AnimatorSystem;
class Camera;
class EventSystem;
class GlobalParameters;
class SpriteSheet;
class Input;
class ObservableBank;
class PhysicsWorld;
class Prefs;
class RenderRegistry;
class RoutineScheduler;
class TweenManager;

// Components that want one of the per-frame hooks, in the order they went live. Removal leaves a
// hole that is closed at the end of the frame, so iteration never skips or repeats anyone.
class TickList {
public:
    void Add(Component* component, int& slot);
    void Remove(int& slot);
    template <class Fn>
    void ForEach(Fn&& fn) const {
        const std::size_t count = entries_.size();  // late arrivals start next frame
        for (std::size_t i = 0; i < count; ++i) {
            if (Component* component = entries_[i])
                fn(*component);
        }
    }
    void Compact(int Component::*slotMember);
    std::size_t size() const { return entries_.size() - holes_; }

private:
    std::vector<Component*> entries_;
    std::size_t holes_ = 0;
};

// Owns the scene objects of a run and the engine systems they use.
class Scene {
public:
    explicit Scene(Clock& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Builds an object from a template at a world position and rotation, under `parent` if given.
    GameObject& Instantiate(const Template& recipe, const Vec3& position = Vec3(0.0f),
                            const Quat& rotation = kIdentityRotation, Transform* parent = nullptr);
    // Both go at the end of the frame, but read as gone to every handle at once and stop ticking.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Active objects only, in creation order.
    GameObject* FindByName(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : objects_) {
            if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy()))
                continue;
            object->AppendComponents(found);
        }
        return found;
    }
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy()))
                continue;
            if (T* component = object->GetComponent<T>())
                return component;
        }
        return nullptr;
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Objects without a parent that are not destroyed, active or not, in creation order.
    std::vector<GameObject*> RootObjects() const {
        std::vector<GameObject*> roots;
        for (const auto& object : objects_) {
            if (!object->destroyed_ && !object->transform().parent())
                roots.push_back(object.get());
        }
        return roots;
    }

    Clock& clock() const { return *clock_; }
    WallClock& wallClock() { return wallClock_; }
    const WallClock& wallClock() const { return wallClock_; }
    RoutineScheduler& routines() const { return *routines_; }
    TweenManager& tweens() const { return *tweens_; }
    PhysicsWorld& physics() const { return *physics_; }
    AnimatorSystem& animators() const { return *animators_; }
    Input& input() const { return *input_; }
    EventSystem& eventSystem() const { return *eventSystem_; }
    ObservableBank& observables() const { return *observables_; }
    GlobalParameters& globals() const { return *globals_; }
    // The live mesh renderers and particle emitters, for the renderer.
    RenderRegistry& renderables() const { return *renderables_; }
    // The live camera marked main, if any.
    Camera* mainCamera() const;
    void SetMainCamera(Camera* camera);
    // The preference store of the run; null until the front end opens one.
    Prefs* prefs() const { return prefs_; }
    void SetPrefs(Prefs* prefs) { prefs_ = prefs; }
    // Where the interface's sprites lie in their texture; null while no renderer is drawing.
    const SpriteSheet* spriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(const SpriteSheet* sheet) { spriteSheet_ = sheet; }

    // The frame rate the window front end paces itself to; 0 or less leaves it to the display.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    // The share of the screen's pixels the 3D scene is drawn with before it is stretched over the
    // screen; the interface keeps every pixel. Clamped to [kMinRenderScale, 1].
    static constexpr float kMinRenderScale = 0.25f;
    float renderScale() const { return renderScale_; }
    void SetRenderScale(float scale);
    // Display refreshes per frame the window waits for: 0 switches vertical sync off, and the front
    // end keeps the target frame rate itself.
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

    // Asks the engine to play `request` forward at the end of this frame; `finished` is called with
    // how it went once it has, still fast-forwarding (what it settles is not watched either). A
    // second request before the first has run replaces it.
    void RequestFastForward(FastForwardRequest request,
                            std::function<void(const FastForwardResult&)> finished);
    // True while frames run ahead of the player: nothing is drawn, no input is read, and effects
    // meant only to be seen are left out.
    bool fastForwarding() const { return fastForwarding_; }
    // True while the scene is being torn down whole: what goes with it need not be unpicked one
    // piece at a time (a collider from the physics grid, an obstacle from the walkable mesh).
    bool closing() const { return closing_; }

    // --- frame phases, called by the Engine in order ------------------------------------
    void RunFirstTicks();
    void RunPhysicsTicks();
    void RunTicks();
    void RunLateTicks();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

private:
    friend class Component;
    friend class GameObject;
    friend class Engine;

    // The scene's one copy of a tag or an object's name; it lives as long as the scene. Objects
    // share few names (a forest's trees are all "Tree"), and a name is set once.
    const std::string& Intern(std::string text);
    void FinishBuilding(GameObject& object);
    void CreateComponents(GameObject& object);
    void MarkDestroyed(GameObject& object);
    void GoLive(Component& component);
    void GoDormant(Component& component);
    void QueueFirstTick(Component& component);
    void DestroyNow(GameObject& object);

    Clock* clock_;
    WallClock wallClock_;
    // Every tag and name in use, each once; objects point into it.
    std::unordered_set<std::string> interned_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t destroyedInList_ = 0;  ///< objects_ entries marked destroyed and not yet erased
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Handle<Component>> firstTickQueue_;
    TickList ticks_;
    TickList physicsTicks_;
    TickList lateTicks_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AnimatorSystem> animators_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<ObservableBank> observables_;
    std::unique_ptr<GlobalParameters> globals_;
    std::unique_ptr<RenderRegistry> renderables_;
    Prefs* prefs_ = nullptr;
    const SpriteSheet* spriteSheet_ = nullptr;
    int targetFrameRate_ = 0;
    float renderScale_ = 1.0f;  ///< [kMinRenderScale, 1]
    int vSyncCount_ = 1;        ///< [>= 0]
    Handle<Camera> mainCamera_;
    std::optional<FastForwardRequest> fastForwardRequest_;
    std::function<void(const FastForwardResult&)> fastForwardFinished_;
    bool fastForwarding_ = false;
    bool closing_ = false;
};

}  // namespace engine
