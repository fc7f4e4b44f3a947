#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Shared between an object and every handle to it; outlives the object if handles do. Made when
// the first handle is, so that the many objects nothing points at (a forest's trees) carry none.
struct LifeToken {
    std::uint32_t holders = 0;  ///< the object while it lives, and every reference
    bool alive = true;
};

// A counted reference to a life token. Counted by hand, without atomics: handles are made and
// dropped on the game's one thread, a large world holds hundreds of thousands of them, and the
// tokens come from a pool of their own.
class LifeRef {
public:
    LifeRef() = default;
    LifeRef(std::nullptr_t) {}
    explicit LifeRef(LifeToken* token) : token_(token) {
        if (token_)
            ++token_->holders;
    }
    LifeRef(const LifeRef& other) : LifeRef(other.token_) {}
    LifeRef(LifeRef&& other) noexcept : token_(std::exchange(other.token_, nullptr)) {}
    LifeRef& operator=(LifeRef other) noexcept {
        std::swap(token_, other.token_);
        return *this;
    }
    ~LifeRef() { Release(token_); }

    const LifeToken* operator->() const { return token_; }
    explicit operator bool() const { return token_ != nullptr; }
    bool operator==(const LifeRef& other) const { return token_ == other.token_; }
    void reset() { *this = LifeRef(); }

    // Drops one holder of `token`; the last one returns it to the pool.
    static void Release(LifeToken* token) {
        if (token && --token->holders == 0)
            FreeToken(token);
    }
    static LifeToken* NewToken();

private:
    static void FreeToken(LifeToken* token);

    LifeToken* token_ = nullptr;
};

// Base of everything a handle can point at: scene objects and components.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (life_) {
            life_->alive = false;
            LifeRef::Release(life_);
        }
    }

    // False from the moment the object is destroyed, although its memory lives to the frame's end.
    bool alive() const { return !gone_; }
    LifeRef life() const {
        if (!life_) {
            life_ = LifeRef::NewToken();
            life_->holders = 1;
            life_->alive = !gone_;
        }
        return LifeRef(life_);
    }

protected:
    void MarkGone() {
        gone_ = true;
        if (life_)
            life_->alive = false;
    }

private:
    mutable LifeToken* life_ = nullptr;  ///< held by the object too, once a handle asked for it
    bool gone_ = false;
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
    LifeRef life_;
    T* target_ = nullptr;
};

}  // namespace engine
