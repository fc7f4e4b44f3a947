#pragma once

namespace engine {

// The static `Instance` of a component that exists once (derive as `class X : ..., public
// InstanceSlot<X>`). The first one to claim it holds it until it releases it, normally on
// destroy; while it does, a second one claims nothing and should stay out of the game.
template <class T>
class InstanceSlot {
public:
    static inline T* Instance = nullptr;

protected:
    // True when this object holds the slot: it was empty, or already this object's.
    bool ClaimInstance() {
        T* const self = static_cast<T*>(this);
        if (Instance && Instance != self)
            return false;
        Instance = self;
        return true;
    }
    // Empties the slot if this object holds it.
    void ReleaseInstance() {
        if (Instance == static_cast<T*>(this))
            Instance = nullptr;
    }
    // Takes the slot whoever holds it: for components where the newest one serves.
    void TakeInstance() { Instance = static_cast<T*>(this); }
};

}  // namespace engine
