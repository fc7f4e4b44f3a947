#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// The options and controls every handle shares; each setter returns the handle itself, so options
// chain. A handle observes: once its tween is gone (or its target is), it reads as empty and every
// call does nothing.
// A tween placed in a sequence is controlled through that sequence: killing or completing it acts
// on the outermost sequence.
//
// Options take effect when set before the tween's first update (callbacks at any time). Any
// callback may kill any tween, itself included.
template <class Self>
class TweenControl {
public:
    explicit operator bool() const { return Live() != nullptr; }
    // Waiting out its delay or playing, with its target still there.
    bool IsPlaying() const {
        Tween* tween = Live();
        return tween && tween->Root().IsPlaying();
    }
    // Stops it where it stands; with `complete`, jumps to the end and runs the completion callback.
    void Kill(bool complete = false) {
        if (Tween* tween = Live())
            tween->Root().Kill(complete);
    }
    void Complete() { Kill(true); }

    Self& SetDuration(double seconds) {
        return With([&](Tween& t) { t.SetDuration(seconds); });
    }
    Self& SetDelay(double seconds) {
        return With([&](Tween& t) { t.SetDelay(seconds); });
    }
    Self& SetEase(Ease ease, const EaseShape& shape = {}) {
        return With([&](Tween& t) { t.SetEase(ease, shape); });
    }
    Self& SetEase(EaseFunction curve) {
        return With([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    // count: 1 plays once, -1 for ever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return With([&](Tween& t) { t.SetLoops(count, type); });
    }
    // The end value becomes an offset from the value at the start.
    Self& SetRelative(bool relative = true) {
        return With([&](Tween& t) { t.SetRelative(relative); });
    }
    // true: real time, untouched by the time scale (a sequence drives its children on its own time).
    Self& SetUpdate(bool unscaled) {
        return With([&](Tween& t) { t.SetUnscaled(unscaled); });
    }
    Self& OnStart(std::function<void()> callback) {
        return With([&](Tween& t) { t.SetOnStart(std::move(callback)); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return With([&](Tween& t) { t.SetOnUpdate(std::move(callback)); });
    }
    Self& OnComplete(std::function<void()> callback) {
        return With([&](Tween& t) { t.SetOnComplete(std::move(callback)); });
    }
    // Runs whenever the tween ends, completed or stopped; not when its target is gone, nor when every
    // tween is dropped at once by KillAll without completing.
    Self& OnKill(std::function<void()> callback) {
        return With([&](Tween& t) { t.SetOnKill(std::move(callback)); });
    }

protected:
    TweenControl() = default;
    explicit TweenControl(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    Tween* Live() const {
        Tween* tween = tween_.lock().get();  // the manager or a sequence keeps it alive meanwhile
        return tween && tween->state() != Tween::State::Finished && !tween->target().gone() ? tween : nullptr;
    }
    template <class Fn>
    Self& With(Fn&& fn) {
        if (Tween* tween = Live())
            fn(*tween);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<Tween> tween_;
};

class SequenceHandle;

// A handle to a tween, kept by whoever wants to stop or query it later.
class TweenHandle : public TweenControl<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : TweenControl(std::move(tween)) {}

private:
    friend class SequenceHandle;
};

// A handle to a sequence: the tween options, and the building of its time line.
class SequenceHandle : public TweenControl<SequenceHandle> {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::weak_ptr<Sequence>& sequence) : TweenControl(sequence) {}

    // A sequence can go into another sequence like any tween.
    operator TweenHandle() const { return TweenHandle(tween_); }

    SequenceHandle& Append(const TweenHandle& tween) {
        return Build([&](Sequence& s) { s.Append(tween.tween_.lock()); });
    }
    SequenceHandle& Join(const TweenHandle& tween) {
        return Build([&](Sequence& s) { s.Join(tween.tween_.lock()); });
    }
    SequenceHandle& Insert(double time, const TweenHandle& tween) {
        return Build([&](Sequence& s) { s.Insert(time, tween.tween_.lock()); });
    }
    SequenceHandle& AppendInterval(double seconds) {
        return Build([&](Sequence& s) { s.AppendInterval(seconds); });
    }
    SequenceHandle& AppendCallback(std::function<void()> callback) {
        return Build([&](Sequence& s) { s.AppendCallback(std::move(callback)); });
    }
    SequenceHandle& InsertCallback(double time, std::function<void()> callback) {
        return Build([&](Sequence& s) { s.InsertCallback(time, std::move(callback)); });
    }

private:
    template <class Fn>
    SequenceHandle& Build(Fn&& fn) {
        if (Tween* tween = Live())
            fn(static_cast<Sequence&>(*tween));
        return *this;
    }
};

}  // namespace engine
