#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every handle to it; outlives the object if handles do.
struct LifeToken {
    bool alive = true;
};

// Base of everything a handle can point at: scene objects and components.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False from the moment the object is destroyed, although its memory lives to the frame's end.
    bool alive() const { return life_->alive; }
    std::shared_ptr<const LifeToken> life() const { return life_; }

protected:
    void MarkGone() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;  ///< every scene object and component has one: kept to one pointer
};

// A weak reference to an Object that reads as empty once its target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : life_(target ? target->life() : nullptr), target_(target) {}
    Handle(T& target) : life_(target.life()), target_(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { *this = Handle(); }

    // Two handles are equal when they name the same target, alive or not.
    bool operator==(const Handle& other) const { return target_ == other.target_ && life_ == other.life_; }
    bool operator==(const T* other) const { return get() == other; }

private:
    std::shared_ptr<const LifeToken> life_;
    T* target_ = nullptr;
};

}  // namespace engine
