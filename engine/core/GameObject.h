#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, layer, active flag, transform and components. Created and destroyed
// through its Scene.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return *name_; }
    void SetName(std::string name);
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        NoteMoved();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component. On an object that already exists it is created (and enabled) at once; on
    // one being built from a template, when the build is done.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        component->hooks_ = HooksOf<T>();
        component->typeId_ = ComponentTypeIdOf<T>();
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (!component->alive())
                continue;
            if (T* found = ComponentCast<T>::From(component.get(), component->typeId_))
                return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        AppendComponents(found);
        return found;
    }
    // Adds this object's components of type T to `found`: the scene-wide searches gather into one
    // list without a list of their own for every object.
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        for (const auto& component : components_) {
            if (!component->alive())
                continue;
            if (T* match = ComponentCast<T>::From(component.get(), component->typeId_))
                found.push_back(match);
        }
    }

    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class PhysicsWorld;

    template <class T>
    static std::uint8_t HooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Tick), void (Component::*)()>)
            hooks |= Component::kTick;
        if constexpr (!std::is_same_v<decltype(&T::PhysicsTick), void (Component::*)()>)
            hooks |= Component::kPhysicsTick;
        if constexpr (!std::is_same_v<decltype(&T::LateTick), void (Component::*)()>)
            hooks |= Component::kLateTick;
        return hooks;
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        AppendComponents(found);
        for (const Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    // Tells the physics world that this object's colliders need placing again, if it has any.
    void NoteMoved() {
        if (colliderSlots_ >= 0)
            NoteCollidersMoved();
    }
    void NoteCollidersMoved();
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    // The flags first: they fill the room the base leaves after its own.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  ///< being built from a template: creation hooks wait
    bool destroyed_ = false;
    int layer_ = 0;
    Scene* scene_;
    const std::string* name_;  ///< one of its scene's names
    const std::string* tag_;   ///< one of its scene's tags: a scene has few, and a forest many objects
    int colliderSlots_ = -1;   ///< the physics world's first record of its colliders, -1 with none
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
