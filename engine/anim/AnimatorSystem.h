#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Animator;
class ClipPlayer;

namespace detail {

// Members in the order they joined. Leaving leaves a hole that is closed after the update, so an
// update never skips or repeats anyone; those who join during an update start with the next one.
template <class T>
class AnimationRoster {
public:
    void Add(T& member, int& slot) {
        if (slot >= 0)
            return;
        slot = static_cast<int>(members_.size());
        members_.push_back(&member);
    }
    void Remove(int& slot) {
        if (slot < 0)
            return;
        members_[static_cast<std::size_t>(slot)] = nullptr;
        ++holes_;
        slot = -1;
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        const std::size_t count = members_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* member = members_[i])
                fn(*member);
        }
    }
    // `slotOf(member)` names the member's slot field, renumbered here.
    template <class SlotOf>
    void Compact(SlotOf&& slotOf) {
        if (holes_ == 0)
            return;
        std::size_t kept = 0;
        for (T* member : members_) {
            if (!member)
                continue;
            slotOf(*member) = static_cast<int>(kept);
            members_[kept++] = member;
        }
        members_.resize(kept);
        holes_ = 0;
    }
    std::size_t size() const { return members_.size() - holes_; }

private:
    std::vector<T*> members_;
    std::size_t holes_ = 0;
};

}  // namespace detail

// Advances every live Animator, then every live ClipPlayer, once a frame, after the routines and
// before the tweens; each in the order it went live. All state callbacks, clip events and clip
// completions happen inside this update (see Animator for their order).
class AnimatorSystem {
public:
    void Update(double deltaTime, double unscaledDeltaTime);

    std::size_t animatorCount() const { return animators_.size(); }
    std::size_t clipPlayerCount() const { return clipPlayers_.size(); }

private:
    friend class Animator;
    friend class ClipPlayer;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    detail::AnimationRoster<Animator> animators_;
    detail::AnimationRoster<ClipPlayer> clipPlayers_;
};

}  // namespace engine
