#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenRandom.h"

namespace engine {

class Transform;

enum class Axis : std::uint8_t { X, Y, Z };

// Runs every tween once a frame, after the animators.
//
// A tween made at any time outside Update starts at the next Update; one made during an Update
// (from a callback) starts at the Update after. Its start values are read when it starts, after its
// delay; one of zero duration completes on its first Update. Within one Update the completion
// callbacks run in the order the tweens reached their end during that frame, and in creation order
// on a tie. Killing tweens from a callback is safe.
//
// Every tween may have a target; transform tweens are bound to the transform's game object. When the
// target is destroyed, its tweens end silently: no more writes, no callbacks.
class TweenManager {
public:
    using Vec3Getter = std::function<Vec3()>;
    using Vec3Setter = std::function<void(const Vec3&)>;
    using QuatGetter = std::function<Quat()>;
    using QuatSetter = std::function<void(const Quat&)>;

    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(double deltaTime, double unscaledDeltaTime);

    // --- any value ------------------------------------------------------------------------
    // A free value from `from` to `to`, handed to `onUpdate` at every step.
    template <TweenValue T>
    TweenHandle To(const T& from, const std::type_identity_t<T>& to, double duration,
                   std::type_identity_t<std::function<void(const T&)>> onUpdate,
                   const Object* target = nullptr) {
        return Add(
            std::make_shared<PropertyTween<T>>(TweenTarget(target), from, std::move(onUpdate), to, duration));
    }
    // Any property, read through `get` when the tween starts and written through `set`.
    template <TweenValue T>
    TweenHandle Property(std::type_identity_t<std::function<T()>> get,
                         std::type_identity_t<std::function<void(const T&)>> set, const T& end,
                         double duration, const Object* target = nullptr) {
        return Add(std::make_shared<PropertyTween<T>>(TweenTarget(target), std::move(get), std::move(set),
                                                      end, duration));
    }

    // --- transforms -------------------------------------------------------------------------
    TweenHandle Move(Transform& transform, const Vec3& to, double duration);
    TweenHandle MoveLocal(Transform& transform, const Vec3& to, double duration);
    TweenHandle Move(Transform& transform, Axis axis, float to, double duration);
    TweenHandle MoveLocal(Transform& transform, Axis axis, float to, double duration);
    TweenHandle Scale(Transform& transform, const Vec3& to, double duration);
    TweenHandle Scale(Transform& transform, float uniform, double duration);
    TweenHandle Scale(Transform& transform, Axis axis, float to, double duration);
    // Euler degrees: the shortest way to an absolute rotation; relative turns by the angles as given.
    TweenHandle Rotate(Transform& transform, const Vec3& degrees, double duration);
    TweenHandle RotateLocal(Transform& transform, const Vec3& degrees, double duration);
    TweenHandle Rotate(Transform& transform, const Quat& to, double duration);
    TweenHandle RotateLocal(Transform& transform, const Quat& to, double duration);
    // Turns the forward axis toward `point`, as seen from where the transform is now.
    TweenHandle LookAt(Transform& transform, const Vec3& point, double duration,
                       const Vec3& up = Vec3(0, 1, 0));

    // --- punch, shake, jump -----------------------------------------------------------------
    // Swings out by `punch` and back, past the start by `elasticity` of each swing, ever smaller,
    // ending exactly at the start value. vibrato: swings per second (at least one in all).
    TweenHandle Punch(Vec3Getter get, Vec3Setter set, const Vec3& punch, double duration, int vibrato = 10,
                      float elasticity = 1.0f, const Object* target = nullptr);
    TweenHandle PunchPosition(Transform& transform, const Vec3& punch, double duration, int vibrato = 10,
                              float elasticity = 1.0f);
    TweenHandle PunchScale(Transform& transform, const Vec3& punch, double duration, int vibrato = 10,
                           float elasticity = 1.0f);
    // Jolts to random points, each roughly opposite the last (randomness: up to how many degrees
    // away from opposite), ending exactly at the start value. strength: largest offset per axis
    // (degrees for a rotation); vibrato: points per second; fadeOut: the jolts die away.
    TweenHandle Shake(Vec3Getter get, Vec3Setter set, double duration, const Vec3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true, const Object* target = nullptr);
    TweenHandle ShakePosition(Transform& transform, double duration, const Vec3& strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);
    TweenHandle ShakeRotation(Transform& transform, double duration, const Vec3& strength, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true);
    TweenHandle ShakeRotation(QuatGetter get, QuatSetter set, double duration, const Vec3& strength,
                              int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                              const Object* target = nullptr);
    // Hops to `end` along a straight line raised by `power` per hop, landing exactly on `end`.
    TweenHandle Jump(Vec3Getter get, Vec3Setter set, const Vec3& end, float power, int jumps, double duration,
                     const Object* target = nullptr);
    TweenHandle Jump(Transform& transform, const Vec3& end, float power, int jumps, double duration);
    TweenHandle JumpLocal(Transform& transform, const Vec3& end, float power, int jumps, double duration);

    // --- sequences --------------------------------------------------------------------------
    SequenceHandle CreateSequence(const Object* target = nullptr);

    // --- stopping ---------------------------------------------------------------------------
    // Stops every tween bound to `target`; with `complete` each first jumps to its end and runs its
    // completion callback. Returns how many were stopped.
    int Kill(const Object& target, bool complete = false);
    // Stops every tween. Without `complete` nothing is written and nothing is called.
    void KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Tweens waiting or playing, sequences counted once with their children.
    std::size_t playingCount() const;

    // Shakes drawn after this repeat for the same seed.
    void SetSeed(std::uint32_t seed) { random_.Seed(seed); }

private:
    struct Completion {
        double at;          ///< when in the frame it reached its end, as a fraction of the frame [0, 1]
        std::size_t index;  ///< into tweens_
    };

    template <class T>
    TweenHandle Add(std::shared_ptr<T> tween) {
        std::weak_ptr<T> handle = tween;
        tweens_.push_back(std::move(tween));
        return TweenHandle(std::move(handle));
    }
    static bool Runs(const Tween& tween) { return !tween.nested() && tween.IsPlaying(); }
    void Step(double deltaTime, double unscaledDeltaTime);
    void RemoveFinished();  ///< drops finished and adopted tweens, unless a walk over them is on

    std::vector<std::shared_ptr<Tween>> tweens_;  ///< in creation order; sequences' children leave it
    std::vector<Completion> completions_;         ///< scratch of one Update
    TweenRandom random_;
    int walkDepth_ = 0;  ///< walks over tweens_ in progress (Update, Kill, KillAll) [>= 0]
};

}  // namespace engine
