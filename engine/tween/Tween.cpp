#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Calls a callback from a moved-out copy, so that the callback may replace itself through a handle;
// if it did not, it is put back for the next call.
void Call(std::function<void()>& callback) {
    if (!callback)
        return;
    std::function<void()> held = std::move(callback);
    callback = nullptr;
    held();
    if (!callback)
        callback = std::move(held);
}

}  // namespace

Tween::Tween(const TweenTarget& target, double duration, Ease ease) : target_(target), ease_(ease) {
    SetDuration(duration);
}

void Tween::SetEase(Ease ease, const EaseShape& shape) {
    ease_ = ease;
    shape_ = shape;
    curve_ = nullptr;
}

void Tween::SetLoops(int loops, LoopType type) {
    timing_.loops = loops < 0 ? -1 : std::max(loops, 1);
    timing_.loopType = type;
}

Tween& Tween::Root() {
    Tween* root = this;
    while (root->owner_)
        root = root->owner_;
    return *root;
}

int Tween::PlayedLoops() const {
    return timing_.loops < 0 && owner_ ? 1 : timing_.loops;
}

double Tween::Length() const {
    if (timing_.duration <= 0.0)
        return timing_.delay;
    const int loops = PlayedLoops();
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return timing_.delay + timing_.duration * loops;
}

double Tween::TimeLeft() const {
    return Length() - timing_.elapsed;
}

bool Tween::Advance(double deltaTime) {
    timing_.elapsed += deltaTime;
    const bool reached = SeekTo(timing_.elapsed);
    if (!reached || !live())
        return false;
    state_ = State::Completing;
    return true;
}

bool Tween::SeekTo(double time) {
    if (!started_) {
        if (time + kTweenTolerance < timing_.delay)
            return false;
        StartOnce();
        if (!live())
            return false;
    }
    const double local = std::max(0.0, time - timing_.delay);
    const double duration = timing_.duration;
    const int loops = PlayedLoops();
    // A zero-length tween has nothing to play: it ends on its first update, even when endless.
    if (duration <= 0.0 || (loops > 0 && local + kTweenTolerance >= duration * loops)) {
        RenderAt(loops > 0 ? loops - 1 : timing_.loop, 1.0);
        return true;
    }
    const double cycles = local / duration;
    int loop = static_cast<int>(std::floor(cycles));
    if (loops > 0)
        loop = std::min(loop, loops - 1);
    RenderAt(loop, std::clamp(cycles - loop, 0.0, 1.0));
    return false;
}

void Tween::StartOnce() {
    started_ = true;
    state_ = State::Playing;
    Begin();
    Call(onStart_);
}

void Tween::RenderAt(int loop, double fraction) {
    timing_.loop = loop;
    Render(loop, fraction);
    if (live())
        Call(onUpdate_);
}

float Tween::Progress(int loop, double fraction) const {
    const float t = static_cast<float>(Backward(loop) ? 1.0 - fraction : fraction);
    return curve_ ? curve_(t) : Evaluate(ease_, t, shape_);
}

void Tween::JumpToEnd() {
    if (!started_) {
        StartOnce();
        if (!live())
            return;
    }
    // An endless tween has no last loop: it completes at the end of the loop it is in.
    const int loops = PlayedLoops();
    RenderAt(loops > 0 ? loops - 1 : timing_.loop, 1.0);
}

void Tween::FinishCompleted() {
    if (state_ != State::Completing)
        return;
    if (target_.gone()) {
        EndSilently();
        return;
    }
    Finish(true);
}

void Tween::Kill(bool complete) {
    if (!live())
        return;
    if (target_.gone()) {
        EndSilently();
        return;
    }
    if (complete && state_ != State::Completing) {
        JumpToEnd();
        if (!live())
            return;
    }
    Finish(complete);
}

void Tween::EndSilently() {
    if (!live())
        return;
    state_ = State::Finished;
    OnEnded(true);
}

void Tween::Finish(bool completed) {
    state_ = State::Finished;  // first, so that a callback killing it again finds it gone
    if (completed)
        Call(onComplete_);
    OnEnded(false);
    Call(onKill_);
}

void Tween::RunComplete() {
    Call(onComplete_);
}

}  // namespace engine
