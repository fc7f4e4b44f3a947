#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// Times this close count as equal, as the clock's do: six frames of 1/60 s end a 0.1 s tween although
// each frame was rounded to the microsecond.
inline constexpr double kTweenTolerance = ToSeconds(kTimeTolerance);

enum class LoopType : std::uint8_t {
    Restart,      ///< every loop plays from the start again
    Yoyo,         ///< every other loop plays backwards
    Incremental,  ///< every loop continues from where the last one ended (a sequence restarts)
};

// What a tween animates. Stopping a target stops its tweens, and a destroyed target silences them.
class TweenTarget {
public:
    TweenTarget() = default;
    explicit TweenTarget(const Object* object) : life_(object ? object->life() : nullptr), object_(object) {}

    bool gone() const { return life_ && !life_->alive; }
    bool Is(const Object& object) const { return object_ == &object && !gone(); }

private:
    LifeRef life_;  ///< null: a free value with no target
    const Object* object_ = nullptr;
};

// Where a tween stands in time: plain data, read every frame.
struct TweenTiming {
    double delay = 0.0;     ///< seconds before the first loop, once [>= 0]
    double duration = 0.0;  ///< seconds of one loop [>= 0]
    double elapsed = 0.0;   ///< seconds since the first update, delay included [>= 0]
    int loops = 1;          ///< [>= 1, or -1: endless]
    int loop = 0;           ///< the loop being played [0, loops)
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  ///< runs on real time, untouched by the time scale
};

// One animation on a time line: the timing, the easing, the callbacks and the life cycle
// (waiting out the delay, playing, completed, finished). Subclasses read their start values in
// Begin and write the animated property in Render.
class Tween {
public:
    enum class State : std::uint8_t {
        Waiting,  ///< not updated yet, or in its delay
        Playing,
        Completing,  ///< reached its end this frame; its completion callback is due
        Finished,    ///< gone: it calls nothing any more
    };

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // --- options: take effect when set before the tween starts, callbacks at any time -------
    void SetDuration(double seconds) { timing_.duration = seconds > 0 ? seconds : 0; }
    void SetDelay(double seconds) { timing_.delay = seconds > 0 ? seconds : 0; }
    void SetEase(Ease ease, const EaseShape& shape = {});
    void SetEase(EaseFunction curve) { curve_ = std::move(curve); }
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetUnscaled(bool unscaled) { timing_.unscaled = unscaled; }
    void SetOnStart(std::function<void()> callback) { onStart_ = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { onKill_ = std::move(callback); }

    State state() const { return state_; }
    // Waiting or playing, whatever became of its target.
    bool running() const { return state_ == State::Waiting || state_ == State::Playing; }
    bool IsPlaying() const { return running() && !target_.gone(); }
    const TweenTarget& target() const { return target_; }
    const TweenTiming& timing() const { return timing_; }
    bool relative() const { return relative_; }
    // A tween placed in a sequence is driven, and stopped, through that sequence.
    bool nested() const { return owner_ != nullptr; }
    Tween& Root();
    // Seconds from now to the end of the last loop (the delay included); endless: to the end of time.
    double TimeLeft() const;
    // Seconds from the start of the delay to the end of the last loop; inside a sequence an endless
    // tween plays one loop.
    double Length() const;

    // --- driving ----------------------------------------------------------------------------
    // Moves the tween `deltaTime` seconds on. True when it reached its end; it then waits in
    // Completing for FinishCompleted.
    bool Advance(double deltaTime);
    // Runs the completion callback (unless the target is gone) and finishes the tween.
    void FinishCompleted();
    // Stops the tween where it stands, or first jumps to its end and runs the completion callback.
    // The kill callback runs either way; if the target is gone, nothing runs at all.
    void Kill(bool complete);
    // Ends it without touching the property or calling anything: the target is gone, or everything
    // was dropped at once.
    void EndSilently();

protected:
    Tween(const TweenTarget& target, double duration, Ease ease);

    virtual void Begin() = 0;                            // reads the start values
    virtual void Render(int loop, double fraction) = 0;  // fraction of `loop`, in [0, 1]
    virtual void OnEnded(bool /*silent*/) {}

    // Eased progress of a point in a loop, with a Yoyo's backward loops turned round.
    float Progress(int loop, double fraction) const;
    // How many whole changes an Incremental loop adds on top of its own.
    int Increments(int loop) const { return timing_.loopType == LoopType::Incremental ? loop : 0; }
    bool Backward(int loop) const { return timing_.loopType == LoopType::Yoyo && loop % 2 == 1; }
    bool live() const { return state_ != State::Finished; }

private:
    friend class Sequence;

    // Puts the play head `time` seconds after the start of the delay. True at the end of the
    // last loop. Moving backwards is allowed (a sequence played in reverse).
    bool SeekTo(double time);
    void StartOnce();
    void RenderAt(int loop, double fraction);
    void JumpToEnd();
    void Finish(bool completed);
    void RunComplete();
    int PlayedLoops() const;  ///< loops to play: the count, or 1 for an endless tween in a sequence

    TweenTiming timing_;
    TweenTarget target_;
    Ease ease_;
    EaseShape shape_;
    EaseFunction curve_;
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
    Tween* owner_ = nullptr;  ///< the sequence that drives it, if any
    State state_ = State::Waiting;
    bool started_ = false;
    bool relative_ = false;
};

}  // namespace engine
