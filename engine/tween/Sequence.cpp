/*
 * Turns an eased position on a time line into calls on child tweens and callbacks. Adding an item
 * stretches the line; rendering moves the play head, and the direction of that move picks the
 * forward or the backward walk. Both walks gather item indices in one scratch list, sort them by
 * when they act and then seek the children. Done flags, cleared as a loop starts, stop a
 * completion or callback from running twice in a loop.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace engine {

// Linear unless told: bending a whole time line is a choice, not a default.
Sequence::Sequence(const TweenTarget& target) : Tween(target, 0.0, Ease::Linear) {}

// Children are shared and may outlive the sequence; a stale owner would leave Root() following a
// dangling pointer.
Sequence::~Sequence() {
    for (Item& item : items_) {
        if (item.tween)
            item.tween->owner_ = nullptr;
    }
}

bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
    if (!tween || !live() || tween->nested() || tween->started_ || !tween->live())
        return false;
    // The walk begins at this sequence, so adding it to itself is refused too. A cycle of owners
    // would keep Root() looping for ever.
    for (const Tween* ancestor = this; ancestor; ancestor = ancestor->owner_) {
        if (ancestor == tween.get())
            return false;
    }
    // Set before the item is measured: an endless tween with an owner counts as one loop, while
    // without one its length is infinite.
    tween->owner_ = this;
    return true;
}

void Sequence::Add(Item item) {
    items_.push_back(std::move(item));
    order_.reserve(items_.size());
    Measure();
}

// Children's options may change after they were added; the time line only ever grows to fit them.
void Sequence::Measure() {
    for (const Item& item : items_)
        lineLength_ = std::max(lineLength_, item.end());
    SetDuration(lineLength_);
}

void Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween))
        return;
    // Taken before Add stretches the line: on a 2 s line a 1 s tween starts at 2, the line grows
    // to 3, and a Join then starts at 2 as well.
    lastStart_ = lineLength_;
    Add({lineLength_, tween, nullptr});
}

void Sequence::Join(const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween))
        return;
    Add({lastStart_, tween, nullptr});
}

void Sequence::Insert(double time, const std::shared_ptr<Tween>& tween) {
    if (!Adopt(tween))
        return;
    Add({std::max(time, 0.0), tween, nullptr});
}

void Sequence::AppendInterval(double seconds) {
    // No item marks the pause; it survives because Measure never shortens the line.
    lineLength_ += std::max(seconds, 0.0);
    SetDuration(lineLength_);
}

void Sequence::AppendCallback(std::function<void()> callback) {
    if (callback)
        Add({lineLength_, nullptr, std::move(callback)});
}

void Sequence::InsertCallback(double time, std::function<void()> callback) {
    if (callback)
        Add({std::max(time, 0.0), nullptr, std::move(callback)});
}

void Sequence::Begin() {
    Measure();
    playHead_ = 0.0;
    loop_ = 0;
}

void Sequence::Render(int loop, double fraction) {
    if (loop != loop_) {
        // Loops shorter than a frame are not replayed one by one: the loop in progress is played
        // to its end, and the new one from its beginning.
        if (loop > loop_) {
            // With linear Restart loops on a 2 s line, going from 1.9 s to a tenth into the next
            // loop plays to 2, rewinds to 0, then plays to 0.2.
            PlayTo(Progress(loop_, 1.0) * lineLength_);
            if (!live())
                return;
        }
        StartLoop(loop);
        if (!live())
            return;
    }
    PlayTo(Progress(loop, fraction) * lineLength_);
}

void Sequence::StartLoop(int loop) {
    // Set first, since PlayTo asks whether this loop runs backward.
    loop_ = loop;
    for (Item& item : items_)
        item.done = false;
    PlayTo(Progress(loop, 0.0) * lineLength_);
}

void Sequence::OnEnded(bool silent) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].tween)
            continue;
        if (silent) {
            items_[i].tween->EndSilently();
        } else {
            // Completing inside the time line leaves a child unfinished, so its kill callback runs
            // here.
            items_[i].tween->Kill(false);
        }
    }
}

void Sequence::PlayTo(double time) {
    const double from = playHead_;
    playHead_ = time;
    // Equal times count as forward, so callbacks at 0 run on a first update that has not moved.
    if (time >= from) {
        PlayForward(from, time, !Backward(loop_));
    } else {
        PlayBackward(from, time);
    }
}

void Sequence::PlayForward(double from, double to, bool events) {
    order_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // The play head is eased in single precision: a callback at 0.3 s must not wait a frame
        // for 0.29999998.
        if (item.start > to + kTweenTolerance)
            continue;
        if (!item.tween) {
            if (events && !item.done)
                order_.push_back(i);
            continue;
        }
        if (!item.tween->live() || (!events && !item.tween->started_))
            continue;
        // A child not yet done is taken even when one step jumps clean over it, so it still
        // reaches its end and completes.
        if ((events && !item.done) || item.end() >= from)
            order_.push_back(i);
    }
    // Moving to 1.0, a child ending at 0.6 acts first, a callback at 0.8 next, and a child ending
    // at 2.0 last, at 1.0.
    const auto actsAt = [&](std::size_t i) { return std::min(items_[i].end(), to); };
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(actsAt(a), items_[a].start, a) < std::tuple(actsAt(b), items_[b].start, b);
    });
    // By index, and with a check after every call: a callback may add to this sequence, or stop it.
    for (std::size_t k = 0; k < order_.size() && live(); ++k) {
        const std::size_t index = order_[k];
        if (items_[index].tween) {
            Place(index, to, events);
        } else if (!items_[index].done) {
            items_[index].done = true;
            // Held locally while it runs, because adding an item may reallocate items_ and move
            // the stored function.
            std::function<void()> callback = std::move(items_[index].callback);
            callback();
            items_[index].callback = std::move(callback);
        }
    }
}

void Sequence::Place(std::size_t index, double time, bool events) {
    Tween& child = *items_[index].tween;
    if (child.target().gone()) {
        child.EndSilently();
        return;
    }
    const double local = std::clamp(time - items_[index].start, 0.0, child.Length());
    const bool reached = child.SeekTo(local);
    // SeekTo may have run start and update callbacks, which can stop the child or this sequence.
    if (events && reached && live() && child.live() && !items_[index].done) {
        items_[index].done = true;
        child.RunComplete();
    }
}

void Sequence::PlayBackward(double from, double to) {
    order_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (!item.tween || !item.tween->started_ || !item.tween->live())
            continue;
        if (item.start <= from && item.end() >= to)
            order_.push_back(i);
    }
    // Later starts are rewound first, so where two children share a property, the earlier one
    // writes last.
    const auto actsAt = [&](std::size_t i) { return std::max(items_[i].start, to); };
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple(actsAt(a), items_[a].start, a) > std::tuple(actsAt(b), items_[b].start, b);
    });
    for (std::size_t k = 0; k < order_.size() && live(); ++k) {
        const Item& item = items_[order_[k]];
        Tween& child = *item.tween;
        if (child.target().gone()) {
            child.EndSilently();
            continue;
        }
        child.SeekTo(std::clamp(to - item.start, 0.0, child.Length()));
    }
}

}  // namespace engine
