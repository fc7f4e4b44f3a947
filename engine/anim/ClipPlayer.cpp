/*
 * Times one clip at a time from a set looked up by name. Play copies the chosen clip and rewinds;
 * Update then adds game or real time until the length is reached, and runs the callback and the
 * event. Enabling and disabling only join and leave the system, so a clip cut off by disabling
 * keeps its time and carries on afterwards.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"

namespace engine {

ClipPlayer::ClipPlayer(std::vector<Clip> clips) {
    for (Clip& clip : clips)
        AddClip(std::move(clip.name), clip.length);
}

void ClipPlayer::AddClip(std::string name, float length) {
    // A zero, negative or non-finite length is stored as 0, and such a clip completes on the first
    // Update after Play.
    clips_.push_back({std::move(name), std::isfinite(length) && length > 0.0f ? length : 0.0f});
}

const Clip* ClipPlayer::FindClip(std::string_view name) const {
    for (const Clip& clip : clips_) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

float ClipPlayer::Play(std::string_view name, std::function<void()> onComplete) {
    const Clip* clip = FindClip(name);
    if (!clip)
        return 0.0f;
    clip_ = *clip;
    playing_ = true;
    time_ = 0.0;
    onComplete_ = std::move(onComplete);
    return clip_.length;
}

void ClipPlayer::Stop() {
    playing_ = false;
    onComplete_ = nullptr;
}

double ClipPlayer::normalizedTime() const {
    return clip_.length > 0.0f ? time_ / clip_.length : (playing_ ? 0.0 : 1.0);
}

void ClipPlayer::SetSpeed(float speed) {
    speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void ClipPlayer::OnEnable() {
    scene().animators().Add(*this);
}

void ClipPlayer::OnDisable() {
    scene().animators().Remove(*this);
}

void ClipPlayer::Update(double deltaTime, double unscaledDeltaTime) {
    if (!playing_)
        return;
    const double delta = updateMode_ == AnimatorUpdateMode::Scaled ? deltaTime : unscaledDeltaTime;
    time_ += delta * speed_;
    // The same tolerance as waits: a 0.4 s clip and a 0.4 s wait end on the same frame.
    if (time_ + ToSeconds(kTimeTolerance) < clip_.length)
        return;
    time_ = clip_.length;
    // Cleared before the callbacks run, so that a Play made inside one of them stays in force.
    playing_ = false;
    // Copied because the callback may call Play, which overwrites clip_.
    const std::string finished = clip_.name;
    // Moved out first: the callback may start the next clip with a callback of its own.
    if (auto onComplete = std::exchange(onComplete_, nullptr))
        onComplete();
    onClipComplete.Invoke(*this, finished);
}

}  // namespace engine
