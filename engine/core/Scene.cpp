/*
 * Owns the objects and moves their components through creation, live, dormant and destroyed
 * states. GoLive and GoDormant keep the tick lists, the first-tick queue and the hooks in step
 * with live_. Destruction has two stages: MarkDestroyed silences an object at once, and
 * FlushDestroyed later runs OnDestroy and frees the memory, so raw pointers stay valid until then.
 * Hooks may create, destroy or toggle things at nearly any point, which is why loops here go by
 * index, work on copies or swap a queue out before walking it.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GlobalParameters.h"
#include "engine/input/Input.h"
#include "engine/observable/Observable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// ---- TickList ---------------------------------------------------------------------------------

void TickList::Add(Component* component, int& slot) {
    // A slot of 0 or more means the component is already listed, so adding it twice has no effect.
    if (slot >= 0)
        return;
    slot = static_cast<int>(entries_.size());
    entries_.push_back(component);
}

void TickList::Remove(int& slot) {
    if (slot < 0)
        return;
    // Leaves a hole instead of erasing, so the slots stored in the other components still point at
    // their own entries.
    entries_[static_cast<std::size_t>(slot)] = nullptr;
    ++holes_;
    slot = -1;
}

// Closes the holes in place, keeping the order, and rewrites each survivor's slot: in [A, null,
// C], C moves from slot 2 to 1. `slotMember` must name the slot field that belongs to this list.
void TickList::Compact(int Component::*slotMember) {
    if (holes_ == 0)
        return;
    std::size_t kept = 0;
    for (Component* component : entries_) {
        if (!component)
            continue;
        component->*slotMember = static_cast<int>(kept);
        entries_[kept++] = component;
    }
    entries_.resize(kept);
    holes_ = 0;
}

// ---- Scene ------------------------------------------------------------------------------------

Scene::Scene(Clock& clock)
    : clock_(&clock),
      routines_(std::make_unique<RoutineScheduler>(clock)),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<PhysicsWorld>()),
      animators_(std::make_unique<AnimatorSystem>()),
      input_(std::make_unique<Input>()),
      eventSystem_(std::make_unique<EventSystem>()),
      observables_(std::make_unique<ObservableBank>()),
      globals_(std::make_unique<GlobalParameters>()),
      renderables_(std::make_unique<RenderRegistry>()) {}

Scene::~Scene() {
    closing_ = true;
    physics_->Close();
    // Every component hears OnDisable and OnDestroy, as if each object had been destroyed.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->destroyed_)
            MarkDestroyed(*objects_[i]);
    }
    // A second pass, so every component has been disabled before the first OnDestroy runs.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const auto& components = objects_[i]->components_;
        for (std::size_t c = 0; c < components.size(); ++c) {
            if (components[c]->created_)
                components[c]->OnDestroy();
        }
    }
    tweens_->KillAll();
    // Cleared here rather than left to member destruction, so component destructors run while the
    // scene's other members still exist.
    objects_.clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) {
        // A child made under a parent still being built waits with it; its hooks run when the
        // outermost build finishes.
        object.building_ = parent->gameObject().building_;
        object.transform().SetParent(parent, false);
    }
    return object;
}

GameObject& Scene::Instantiate(const Template& recipe, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    GameObject& object = CreateGameObject(recipe.name().empty() ? "GameObject" : recipe.name(), parent);
    // Must be read before the flag is set below. A nested Instantiate inherits a true flag from
    // its parent and so leaves FinishBuilding to the outermost call.
    const bool outermost = !object.building_;
    object.building_ = true;
    recipe.Build(object);
    // A template's object seldom gains components later; a forest has many of them.
    object.components_.shrink_to_fit();
    // Placed after Build, overriding the pose the recipe gave the root, and before FinishBuilding,
    // so OnCreate already sees the final pose.
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
    if (outermost)
        FinishBuilding(object);
    return object;
}

const std::string& Scene::Intern(std::string text) {
    // Inserting a text that is already present returns the existing string, so equal names share
    // one. Objects keep pointers to these strings, so an entry must not move or vanish while an
    // object uses it.
    return *interned_.insert(std::move(text)).first;
}

void Scene::FinishBuilding(GameObject& root) {
    // Create every component of the tree first, then bring the live ones to life: by OnEnable,
    // every OnCreate of the new tree has run.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        tree.push_back(object);
        const auto& children = object->transform().children();
        // Pushed in reverse so that the first child is popped first; the tree comes out parent
        // before child, in sibling order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&(*it)->gameObject());
    }
    // Relies on parents coming first, as each object reads its parent's fresh flag. Clearing
    // building_ on the whole tree before any hook runs lets a component added inside OnCreate be
    // created at once.
    for (GameObject* object : tree) {
        object->building_ = false;
        const Transform* parent = object->transform().parent();
        object->activeInHierarchy_ =
            object->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    }
    for (GameObject* object : tree)
        CreateComponents(*object);
    for (GameObject* object : tree) {
        // Checked here again because an earlier hook may have destroyed this object or switched it
        // off.
        if (object->destroyed_ || !object->activeInHierarchy_)
            continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.created_ && component.alive() && component.enabled_ && !component.live_)
                GoLive(component);
        }
    }
}

void Scene::CreateComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Components that an OnCreate adds to this object are created by Attach, yet this loop
        // still reaches them.
        if (component.created_)
            continue;
        component.created_ = true;
        component.OnCreate();
    }
}

void Scene::GoLive(Component& component) {
    // live_ and the lists are set before OnEnable, so a GoDormant from inside that hook finds
    // everything in place to undo. hooks_ keeps components that don't override a tick out of its
    // list.
    component.live_ = true;
    if (component.hooks_ & Component::kTick)
        ticks_.Add(&component, component.tickSlot_);
    if (component.hooks_ & Component::kPhysicsTick)
        physicsTicks_.Add(&component, component.physicsTickSlot_);
    if (component.hooks_ & Component::kLateTick)
        lateTicks_.Add(&component, component.lateTickSlot_);
    QueueFirstTick(component);
    component.OnEnable();
}

void Scene::GoDormant(Component& component) {
    component.live_ = false;
    // No check of hooks_ is needed: Remove ignores a slot of -1.
    ticks_.Remove(component.tickSlot_);
    physicsTicks_.Remove(component.physicsTickSlot_);
    lateTicks_.Remove(component.lateTickSlot_);
    routines_->StopAll(component);
    component.OnDisable();
}

void Scene::QueueFirstTick(Component& component) {
    // Queued at most once at a time, and not again after the first tick has run, however often the
    // component is switched off and on.
    if (component.firstTickDone_ || component.firstTickQueued_)
        return;
    component.firstTickQueued_ = true;
    firstTickQueue_.emplace_back(&component);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_)
        return;
    // Takes effect at once for the whole subtree; only the root is queued, since DestroyNow walks
    // down from it. A later Destroy of a descendant returns early.
    MarkDestroyed(object);
    pendingDestroy_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (!component.alive())
        return;
    if (component.live_)
        GoDormant(component);
    // Marked after GoDormant, so handles to the component still resolve during its own OnDisable.
    component.MarkGone();
    pendingComponentDestroy_.push_back(&component);
}

void Scene::MarkDestroyed(GameObject& object) {
    // Set before any hook runs, so an OnDisable that destroys this same object again does nothing.
    object.destroyed_ = true;
    ++destroyedInList_;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.live_)
            GoDormant(component);
        component.MarkGone();
    }
    object.MarkGone();
    // Copied, as an OnDisable below may change the child list.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        if (!child->gameObject().destroyed_)
            MarkDestroyed(child->gameObject());
    }
}

void Scene::FlushDestroyed() {
    // Repeats until both queues are empty, because an OnDestroy may destroy more. Swapping each
    // queue out first sends those additions to the next round instead of into the vector being
    // walked.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroy_);
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (owner.destroyed_)
                continue;  // goes with its object below
            if (component->created_)
                component->OnDestroy();
            std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
        }

        std::vector<GameObject*> roots;
        roots.swap(pendingDestroy_);
        for (GameObject* root : roots) {
            DestroyNow(*root);
        }
    }
    // Most frames destroy nothing: the scan of thousands of objects is kept for those that do.
    if (destroyedInList_ > 0) {
        // Waits until the rounds are over: the queues hold raw pointers, and the objects behind
        // them must outlast every round.
        std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
        destroyedInList_ = 0;
    }
    // Compacted here, outside the tick passes, since moving entries during a pass could skip or
    // repeat components.
    ticks_.Compact(&Component::tickSlot_);
    physicsTicks_.Compact(&Component::physicsTickSlot_);
    lateTicks_.Compact(&Component::lateTickSlot_);
}

void Scene::DestroyNow(GameObject& root) {
    // Children first, so that a child's OnDestroy still finds its parent.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> pending{&root};
    while (!pending.empty()) {
        GameObject* object = pending.back();
        pending.pop_back();
        if (!object->destroyed_)
            MarkDestroyed(*object);  // created under a dying parent
        tree.push_back(object);
        for (Transform* child : object->transform().children())
            pending.push_back(&child->gameObject());
    }
    // Parents precede their descendants in `tree`, so walking it backwards reaches the children
    // first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        for (const auto& component : (*it)->components_) {
            if (component->created_)
                component->OnDestroy();
        }
    }
    // Components are freed only after every OnDestroy in the tree has run, so those hooks can
    // still reach each other's components.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* object = *it;
        // Unlinks the object from its parent. If a child was destroyed on its own before its
        // parent in the same frame, the parent's later walk no longer finds it and its OnDestroy
        // isn't run twice.
        object->transform().DetachFromParent();
        object->transform().children_.clear();
        object->components_.clear();
    }
}

Camera* Scene::mainCamera() const {
    return mainCamera_.get();
}
void Scene::RequestFastForward(FastForwardRequest request,
                               std::function<void(const FastForwardResult&)> finished) {
    // There is room for one request: a newer one replaces a pending one together with its
    // callback, which is then not called.
    fastForwardRequest_ = std::move(request);
    fastForwardFinished_ = std::move(finished);
}

void Scene::SetMainCamera(Camera* camera) {
    // Held as a handle, so mainCamera() returns null once the camera is destroyed.
    mainCamera_ = Handle<Camera>(camera);
}

GameObject* Scene::FindByName(std::string_view name) const {
    // A linear scan in creation order; of several matches the oldest active object wins.
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy() && object->name() == name)
            return object.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy() && object->CompareTag(tag))
            return object.get();
    }
    return nullptr;
}

void Scene::RunFirstTicks() {
    // Loops until nothing is queued, so components brought to life by an OnFirstTick get their own
    // within the same call.
    while (!firstTickQueue_.empty()) {
        std::vector<Handle<Component>> queue;
        queue.swap(firstTickQueue_);
        for (const Handle<Component>& handle : queue) {
            Component* component = handle.get();
            if (!component)
                continue;
            // Cleared even when the component is dormant; otherwise QueueFirstTick would refuse it
            // when it goes live again.
            component->firstTickQueued_ = false;
            if (!component->live_ || component->firstTickDone_)
                continue;  // waits until it is live again
            // Set before the hook, so switching the component off and on inside OnFirstTick
            // doesn't queue it again.
            component->firstTickDone_ = true;
            component->OnFirstTick();
        }
    }
}

void Scene::RunPhysicsTicks() {
    physicsTicks_.ForEach([](Component& component) { component.PhysicsTick(); });
}

void Scene::RunTicks() {
    ticks_.ForEach([](Component& component) { component.Tick(); });
}

void Scene::RunLateTicks() {
    lateTicks_.ForEach([](Component& component) { component.LateTick(); });
}

void Scene::BroadcastPause(bool paused) {
    // Indexed because a handler may create objects; those land at the end and are reached too if
    // live.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyed_)
            continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (component.live_)
                component.OnApplicationPause(paused);
        }
    }
}

void Scene::BroadcastQuit() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (object.destroyed_)
            continue;
        for (std::size_t c = 0; c < object.components_.size(); ++c) {
            Component& component = *object.components_[c];
            if (component.live_)
                component.OnApplicationQuit();
        }
    }
}

void Scene::SetRenderScale(float scale) {
    // NaN would pass through clamp unchanged, so non-finite input falls back to full scale. A
    // scale of 1.5 becomes 1, and 0 becomes kMinRenderScale.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

}  // namespace engine
