/*
 * Applies changes of activity and newly attached components to an object that may be live. The
 * effective flag, activeInHierarchy_, is cached per object and recomputed from the parent's, then
 * passed down the tree. Hooks run in the middle of these walks and may change the object, so state
 * is checked again after them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(&scene.Intern(std::move(name))), tag_(&scene.Intern("Untagged")) {}

void GameObject::SetName(std::string name) {
    name_ = &scene_->Intern(std::move(name));
}

void GameObject::SetTag(std::string tag) {
    tag_ = &scene_->Intern(std::move(tag));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // An object under construction gets its hooks later, from Scene::FinishBuilding.
    if (building_ || destroyed_)
        return;
    attached.created_ = true;
    attached.OnCreate();
    // OnCreate may have toggled the object and so made this component live already; live_ keeps it
    // from going live twice.
    if (attached.alive() && attached.enabled_ && activeInHierarchy_ && !attached.live_)
        attached.Go(true);
}

void GameObject::NoteCollidersMoved() {
    scene_->physics().NoteMoved(colliderSlots_);
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Children depend on this value alone, so an unchanged result ends the walk here.
    if (active == activeInHierarchy_)
        return;
    activeInHierarchy_ = active;
    if (building_ || destroyed_)
        return;

    // Indexed, since a hook may add components and reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (!component.created_ || !component.alive() || !component.enabled_)
            continue;
        if (component.live_ != active)
            component.Go(active);
        if (activeInHierarchy_ != active)
            return;  // a hook turned the object around; it took over
    }
    // Copied because hooks further down may reparent children while the loop runs.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
