#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription so that it can be removed again. 0 is never handed out.
using EventToken = std::uint64_t;

// A multicast hook. Handlers run in subscription order. Subscribing or unsubscribing while the
// event is being raised is safe: a handler removed during a dispatch does not run later in it, a
// handler added during a dispatch first runs at the next one. Removing an absent handler does
// nothing, and raising an event without subscribers costs one branch.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Handler handler) {
        const EventToken token = ++lastToken_;
        slots_.push_back({token, true, std::move(handler)});
        return token;
    }

    // Tokens rise along the slots, so the slot is found by halving; its handler is dropped at once
    // and the hole closed later, when holes make up half the list, so that tearing down thousands
    // of subscribers costs each one a search rather than a compaction.
    void Unsubscribe(EventToken token) {
        if (token == 0)
            return;
        const auto found = std::lower_bound(slots_.begin(), slots_.end(), token,
                                            [](const Slot& slot, EventToken t) { return slot.token < t; });
        if (found == slots_.end() || found->token != token || !found->live)
            return;
        found->live = false;
        found->handler = nullptr;  // a running dispatch holds its own copy, so the capture can go now
        ++removed_;
        if (depth_ == 0)
            CompactIfSparse();
    }

    void Invoke(Args... args) {
        if (empty())
            return;
        ++depth_;
        const std::size_t count = slots_.size();  // handlers added meanwhile wait for the next raise
        for (std::size_t i = 0; i < count; ++i) {
            if (!slots_[i].live)
                continue;
            // Copy: the handler may unsubscribe itself, and the vector may grow, while it runs.
            Handler handler = slots_[i].handler;
            handler(args...);
        }
        --depth_;
        if (depth_ == 0)
            CompactIfSparse();
    }

    void Clear() {
        for (auto& slot : slots_) {
            slot.live = false;
            slot.handler = nullptr;
        }
        removed_ = slots_.size();
        if (depth_ == 0)
            Compact();
    }

    bool empty() const { return slots_.size() == removed_; }
    std::size_t size() const { return slots_.size() - removed_; }

private:
    struct Slot {
        EventToken token;  ///< rises along the list, kept after removal so the list stays sorted
        bool live;         ///< false once removed: a hole until the next compaction
        Handler handler;
    };

    void CompactIfSparse() {
        if (removed_ == 0 || removed_ * 2 < slots_.size())
            return;
        Compact();
    }
    void Compact() {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.live; });
        removed_ = 0;
        // A list that tens of thousands joined once and left (a forest waiting for its map) gives
        // its room back.
        if (slots_.capacity() > kKeptSlots && slots_.size() < slots_.capacity() / 4)
            slots_.shrink_to_fit();
    }
    static constexpr std::size_t kKeptSlots = 64;  ///< room a list keeps however empty it gets

    std::vector<Slot> slots_;
    EventToken lastToken_ = 0;
    std::size_t removed_ = 0;
    int depth_ = 0;
};

// Unsubscribes on destruction; for members whose owner outlives nothing it listens to.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::exchange(other.event_, nullptr);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }

    void Reset() {
        if (event_)
            event_->Unsubscribe(token_);
        event_ = nullptr;
        token_ = 0;
    }

private:
    Event<Args...>* event_ = nullptr;
    EventToken token_ = 0;
};

}  // namespace engine
