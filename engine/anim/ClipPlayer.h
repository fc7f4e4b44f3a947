#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct Clip {
    std::string name;
    float length = 0.0f;  ///< [>= 0] seconds
};

// Plays one named clip of a set at a time, once, for simple presentation such as a cover that
// slides in and out. Like the animator it yields timing only; the renderer reads the clip and its
// normalised time. Advanced by the AnimatorSystem while live, after the animators.
class ClipPlayer final : public Component {
public:
    explicit ClipPlayer(std::vector<Clip> clips = {});

    void AddClip(std::string name, float length);
    const Clip* FindClip(std::string_view name) const;

    // Starts the clip from its beginning and returns its length; 0, and nothing changes, for an
    // unknown name. A clip still playing is dropped without completing. `onComplete` runs when
    // this clip reaches its end, before onClipComplete.
    float Play(std::string_view name, std::function<void()> onComplete = {});
    // Drops the clip playing without completing it.
    void Stop();

    bool isPlaying() const { return playing_; }
    // The clip playing, or the last one played (it then rests where it ended); empty before any.
    std::string_view clipName() const { return clip_.name; }
    double time() const { return time_; }  ///< [0, length] seconds into it
    double normalizedTime() const;         ///< [0, 1]

    float speed() const { return speed_; }
    void SetSpeed(float speed);  ///< [>= 0]; other values count as 0
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    Event<ClipPlayer&, const std::string&> onClipComplete;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    void Update(double deltaTime, double unscaledDeltaTime);

    std::vector<Clip> clips_;
    Clip clip_;  ///< a copy of the clip playing or last played: clips_ may grow meanwhile
    bool playing_ = false;
    double time_ = 0.0;  ///< [0, clip_.length]
    std::function<void()> onComplete_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;
    int slot_ = -1;  ///< its place in the AnimatorSystem while live, else -1
};

}  // namespace engine
