#pragma once

#include <cstdint>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Clock;
class Collider;
class GameObject;
class Scene;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks below; override the ones the
// component needs. Only components that override Tick, PhysicsTick or LateTick are ticked.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // --- lifecycle, called by the engine ----------------------------------------------------
    virtual void OnCreate() {}     ///< once, when its object exists with all its components
    virtual void OnEnable() {}     ///< each time it becomes active in the hierarchy and enabled
    virtual void OnDisable() {}    ///< each time it stops being so, and before destruction
    virtual void OnFirstTick() {}  ///< once, before its first tick
    virtual void Tick() {}         ///< every frame
    virtual void PhysicsTick() {}  ///< every fixed step (0.02 s)
    virtual void LateTick() {}     ///< every frame, after tweens (cameras)
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const Clock& clock() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: the component is live.
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    // Its concrete class: searches that ask many components the same questions learn the answer
    // once per class.
    ComponentTypeId typeId() const { return typeId_; }

    // This component as a T (its class, a base or an interface it implements), else null.
    template <class T>
    T* As() {
        return ComponentCast<T>::From(this, typeId_);
    }
    template <class T>
    const T* As() const {
        return ComponentCast<const T>::From(const_cast<Component*>(this), typeId_);
    }

    // --- routines -------------------------------------------------------------------------
    // Runs the routine at once up to its first wait. A routine stops with its component (disable
    // or destroy). On a component that is not live the routine never runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    enum Hook : std::uint8_t { kTick = 1, kPhysicsTick = 2, kLateTick = 4 };

    void Go(bool live);  // turns the live state on or off, calling OnEnable / OnDisable

    // The small fields first: they fill the room the base leaves after its own, and a forest has
    // hundreds of thousands of components.
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool firstTickQueued_ = false;
    bool firstTickDone_ = false;
    GameObject* gameObject_ = nullptr;
    ComponentTypeId typeId_ = 0;  ///< its concrete class, set when it is added
    int tickSlot_ = -1;
    int physicsTickSlot_ = -1;
    int lateTickSlot_ = -1;
    int routineCount_ = 0;
};

}  // namespace engine
