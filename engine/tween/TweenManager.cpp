/*
 * Builds tweens for transforms and for values behind getter and setter pairs, and drives those
 * that no sequence owns. An update sweeps the list, advances the running tweens, then finishes the
 * ones that reached their end, sorted by the moment within the frame at which they did. Callbacks
 * may create or stop tweens during a pass, so a depth counter holds off removal and loops stop at
 * the count taken when they began. Tweens taken into a sequence are skipped here and swept from
 * the list, as their sequence holds and drives them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/OffsetTween.h"
#include "engine/tween/PunchPath.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakePath.h"

namespace engine {
namespace {

// The target is the game object and not the Transform, so Kill and IsTweening match tweens by that
// object.
TweenTarget TargetOf(const Transform& transform) {
    return TweenTarget(&transform.gameObject());
}

// The enumerator's value serves directly as a component index into a Vec3, so it must stay within
// [0, 2].
int IndexOf(Axis axis) {
    return static_cast<int>(axis);
}

// Marks a walk over the tweens: the vector must not shrink under it.
class Walk {
public:
    // A depth and not a flag, because walks nest: a callback run by Step may call Kill, and the
    // end of that inner walk must not allow removal while Step still holds indices.
    explicit Walk(int& depth) : depth_(&depth) { ++*depth_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { --*depth_; }

private:
    int* depth_;
};

}  // namespace

void TweenManager::Update(double deltaTime, double unscaledDeltaTime) {
    if (walkDepth_ > 0)
        return;        // a callback cannot run the frame again from inside it
    RemoveFinished();  // stopped since the last frame
    Step(deltaTime, unscaledDeltaTime);
    // The walk inside Step has ended by now, so what finished during this frame can leave the
    // list.
    RemoveFinished();
}

void TweenManager::Step(double deltaTime, double unscaledDeltaTime) {
    const Walk walk(walkDepth_);
    // Tweens made from callbacks land past `count` and wait for the next Update. Nothing leaves
    // the vector until the end, so indices hold; a tween is reached through its own pointer because
    // the vector may grow meanwhile.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        // A tween that an earlier callback stopped in this same pass is no longer running and is
        // passed over.
        if (tween.nested() || !tween.running())
            continue;
        if (tween.target().gone()) {
            tween.EndSilently();
            continue;
        }
        const double step = tween.timing().unscaled ? unscaledDeltaTime : deltaTime;
        // Read before Advance, which adds the step to the elapsed time.
        const double left = tween.TimeLeft();
        if (tween.Advance(step)) {
            // The share of the step used up when the tween ended: in a 0.02 s step, 0.005 s left
            // gives 0.25 and 0.015 s left gives 0.75, so the first completes before the second
            // whatever their places in the list. A zero step gives 0.
            const double at = step > 0.0 ? std::clamp(left / step, 0.0, 1.0) : 0.0;
            completions_.push_back({at, i});
        }
    }
    std::sort(completions_.begin(), completions_.end(), [](const Completion& a, const Completion& b) {
        // The index settles ties, since std::sort does not keep equal elements in order.
        return std::tie(a.at, a.index) < std::tie(b.at, b.index);
    });
    // FinishCompleted does nothing unless the tween is still Completing, so one that an earlier
    // completion callback killed does not end twice. Update returns at once during a walk, so
    // callbacks cannot use it to alter this list under the loop.
    for (const Completion& completion : completions_)
        tweens_[completion.index]->FinishCompleted();
    completions_.clear();
}

void TweenManager::RemoveFinished() {
    if (walkDepth_ > 0)
        return;
    // Dropping a nested tween here does not destroy it: its sequence keeps a shared pointer of its
    // own.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
        return tween->state() == Tween::State::Finished || tween->nested();
    });
}

// ---- transforms ---------------------------------------------------------------------------------

TweenHandle TweenManager::Move(Transform& transform, const Vec3& to, double duration) {
    // The lambdas hold a plain pointer that does not keep the transform alive. The target passed
    // with them covers this: Step looks at it before advancing and ends the tween silently once
    // the object is gone.
    Transform* t = &transform;
    return Add(std::make_shared<PropertyTween<Vec3>>(
        TargetOf(transform), [t] { return t->position(); }, [t](const Vec3& p) { t->SetPosition(p); }, to,
        duration));
}

// Works relative to the parent, with `to` in that same space, so the tween does not pull against a
// parent that moves meanwhile.
TweenHandle TweenManager::MoveLocal(Transform& transform, const Vec3& to, double duration) {
    Transform* t = &transform;
    return Add(std::make_shared<PropertyTween<Vec3>>(
        TargetOf(transform), [t] { return t->localPosition(); },
        [t](const Vec3& p) { t->SetLocalPosition(p); }, to, duration));
}

TweenHandle TweenManager::Move(Transform& transform, Axis axis, float to, double duration) {
    Transform* t = &transform;
    const int i = IndexOf(axis);
    return Add(std::make_shared<PropertyTween<float>>(
        TargetOf(transform), [t, i] { return t->position()[i]; },
        [t, i](const float& v) {
            // Reads the whole position afresh and changes one component, so tweens on other axes
            // of the same transform can run alongside without undoing one another.
            Vec3 p = t->position();
            p[i] = v;
            t->SetPosition(p);
        },
        to, duration));
}

TweenHandle TweenManager::MoveLocal(Transform& transform, Axis axis, float to, double duration) {
    Transform* t = &transform;
    const int i = IndexOf(axis);
    return Add(std::make_shared<PropertyTween<float>>(
        TargetOf(transform), [t, i] { return t->localPosition()[i]; },
        [t, i](const float& v) {
            // The other two components are written back as just read, as in the world-space
            // version.
            Vec3 p = t->localPosition();
            p[i] = v;
            t->SetLocalPosition(p);
        },
        to, duration));
}

TweenHandle TweenManager::Scale(Transform& transform, const Vec3& to, double duration) {
    Transform* t = &transform;
    return Add(std::make_shared<PropertyTween<Vec3>>(
        TargetOf(transform), [t] { return t->localScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); }, to,
        duration));
}

TweenHandle TweenManager::Scale(Transform& transform, float uniform, double duration) {
    // A uniform scale of 2 becomes (2, 2, 2); a parent's scale plays no part, as the local scale
    // is what gets written.
    return Scale(transform, Vec3(uniform), duration);
}

TweenHandle TweenManager::Scale(Transform& transform, Axis axis, float to, double duration) {
    Transform* t = &transform;
    const int i = IndexOf(axis);
    return Add(std::make_shared<PropertyTween<float>>(
        TargetOf(transform), [t, i] { return t->localScale()[i]; },
        [t, i](const float& v) {
            Vec3 s = t->localScale();
            s[i] = v;
            t->SetLocalScale(s);
        },
        to, duration));
}

TweenHandle TweenManager::Rotate(Transform& transform, const Vec3& degrees, double duration) {
    Transform* t = &transform;
    // RotationTween keeps the angles themselves, which a relative turn needs: as a quaternion, 720
    // degrees is no different from no turn at all.
    return Add(std::make_shared<RotationTween>(
        TargetOf(transform), [t] { return t->rotation(); }, [t](const Quat& r) { t->SetRotation(r); },
        degrees, duration));
}

TweenHandle TweenManager::RotateLocal(Transform& transform, const Vec3& degrees, double duration) {
    Transform* t = &transform;
    return Add(std::make_shared<RotationTween>(
        TargetOf(transform), [t] { return t->localRotation(); },
        [t](const Quat& r) { t->SetLocalRotation(r); }, degrees, duration));
}

TweenHandle TweenManager::Rotate(Transform& transform, const Quat& to, double duration) {
    Transform* t = &transform;
    // A quaternion carries no count of whole turns, so the plain property tween is enough here.
    return Add(std::make_shared<PropertyTween<Quat>>(
        TargetOf(transform), [t] { return t->rotation(); }, [t](const Quat& r) { t->SetRotation(r); }, to,
        duration));
}

TweenHandle TweenManager::RotateLocal(Transform& transform, const Quat& to, double duration) {
    Transform* t = &transform;
    return Add(std::make_shared<PropertyTween<Quat>>(
        TargetOf(transform), [t] { return t->localRotation(); },
        [t](const Quat& r) { t->SetLocalRotation(r); }, to, duration));
}

TweenHandle TweenManager::LookAt(Transform& transform, const Vec3& point, double duration, const Vec3& up) {
    // The facing is worked out once, from where the transform stands now; if it or the point moves
    // later, the end rotation stays the same.
    const Vec3 direction = point - transform.position();
    // The squared length is compared, so this catches points closer than 1e-6 units, where
    // normalizing has no dependable direction to work with. The present rotation then becomes the
    // end value, and the caller still gets a tween.
    const Quat facing = glm::dot(direction, direction) < 1e-12f
                            ? transform.rotation()
                            : glm::quatLookAtLH(glm::normalize(direction), up);
    return Rotate(transform, facing, duration);
}

// ---- punch, shake, jump -------------------------------------------------------------------------

TweenHandle TweenManager::Punch(Vec3Getter get, Vec3Setter set, const Vec3& punch, double duration,
                                int vibrato, float elasticity, const Object* target) {
    // The swings are counted here from this duration: vibrato 10 over 0.3 s gives 3, and a later
    // SetDuration of 0.6 plays the same 3 more slowly. With a null target the tween belongs to no
    // object, so Kill by object does not find it.
    return Add(std::make_shared<OffsetTween<Vec3, PunchPath>>(
        TweenTarget(target), std::move(get), std::move(set), PunchPath(punch, duration, vibrato, elasticity),
        duration));
}

TweenHandle TweenManager::PunchPosition(Transform& transform, const Vec3& punch, double duration, int vibrato,
                                        float elasticity) {
    Transform* t = &transform;
    // Punches the local position, so the offset is measured along the parent's axes and follows
    // the parent.
    return Punch([t] { return t->localPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); }, punch,
                 duration, vibrato, elasticity, &transform.gameObject());
}

TweenHandle TweenManager::PunchScale(Transform& transform, const Vec3& punch, double duration, int vibrato,
                                     float elasticity) {
    Transform* t = &transform;
    return Punch([t] { return t->localScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); }, punch,
                 duration, vibrato, elasticity, &transform.gameObject());
}

TweenHandle TweenManager::Shake(Vec3Getter get, Vec3Setter set, double duration, const Vec3& strength,
                                int vibrato, float randomness, bool fadeOut, const Object* target) {
    // The path takes its points from random_ now, not when the tween starts, so the order in which
    // shakes are created decides which random numbers they get.
    return Add(std::make_shared<OffsetTween<Vec3, ShakePath>>(
        TweenTarget(target), std::move(get), std::move(set),
        ShakePath(strength, duration, vibrato, randomness, fadeOut, random_), duration));
}

TweenHandle TweenManager::ShakePosition(Transform& transform, double duration, const Vec3& strength,
                                        int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    return Shake([t] { return t->localPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); }, duration,
                 strength, vibrato, randomness, fadeOut, &transform.gameObject());
}

TweenHandle TweenManager::ShakeRotation(Transform& transform, double duration, const Vec3& strength,
                                        int vibrato, float randomness, bool fadeOut) {
    Transform* t = &transform;
    // Built directly and not through Shake, whose getter and setter work on Vec3 while a rotation
    // needs the Quat form of the offset tween.
    return Add(std::make_shared<OffsetTween<Quat, ShakePath>>(
        TargetOf(transform), [t] { return t->localRotation(); },
        [t](const Quat& r) { t->SetLocalRotation(r); },
        ShakePath(strength, duration, vibrato, randomness, fadeOut, random_), duration));
}

TweenHandle TweenManager::ShakeRotation(QuatGetter get, QuatSetter set, double duration, const Vec3& strength,
                                        int vibrato, float randomness, bool fadeOut, const Object* target) {
    // For rotations that do not live in a transform; as with Punch, a null target leaves the tween
    // tied to no object.
    return Add(std::make_shared<OffsetTween<Quat, ShakePath>>(
        TweenTarget(target), std::move(get), std::move(set),
        ShakePath(strength, duration, vibrato, randomness, fadeOut, random_), duration));
}

TweenHandle TweenManager::Jump(Vec3Getter get, Vec3Setter set, const Vec3& end, float power, int jumps,
                               double duration, const Object* target) {
    return Add(std::make_shared<JumpTween>(TweenTarget(target), std::move(get), std::move(set), end, power,
                                           jumps, duration));
}

TweenHandle TweenManager::Jump(Transform& transform, const Vec3& end, float power, int jumps,
                               double duration) {
    Transform* t = &transform;
    // `end` is a world position here, matching the getter and setter; JumpLocal takes it relative
    // to the parent.
    return Jump([t] { return t->position(); }, [t](const Vec3& p) { t->SetPosition(p); }, end, power, jumps,
                duration, &transform.gameObject());
}

TweenHandle TweenManager::JumpLocal(Transform& transform, const Vec3& end, float power, int jumps,
                                    double duration) {
    Transform* t = &transform;
    return Jump([t] { return t->localPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); }, end,
                power, jumps, duration, &transform.gameObject());
}

// ---- sequences and stopping ---------------------------------------------------------------------

SequenceHandle TweenManager::CreateSequence(const Object* target) {
    auto sequence = std::make_shared<Sequence>(TweenTarget(target));
    // Made before the pointer is moved into the list, which leaves `sequence` null. The handle is
    // weak, so the list alone keeps a new sequence alive. An empty one has zero length and ends on
    // its first update, so it should be filled before then.
    SequenceHandle handle{std::weak_ptr<Sequence>(sequence)};
    tweens_.push_back(std::move(sequence));
    return handle;
}

int TweenManager::Kill(const Object& target, bool complete) {
    // Kill callbacks run inside this loop and may call back into the manager; the walk keeps the
    // indices valid. Stopped tweens stay in the list as Finished until a later sweep.
    const Walk walk(walkDepth_);
    int stopped = 0;
    // Tweens made by the callbacks of the ones stopped here are new work, not stopped with them.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *tweens_[i];
        // A child in a sequence is left alone even if it animates this object. It stops when its
        // sequence does, and the sequence is matched by its own target.
        if (tween.nested() || tween.state() == Tween::State::Finished || !tween.target().Is(target))
            continue;
        tween.Kill(complete);
        ++stopped;
    }
    return stopped;
}

void TweenManager::KillAll(bool complete) {
    {
        // Scoped so that the walk ends before RemoveFinished, which would otherwise return without
        // removing. Called from a callback, an outer walk is still open and the removal waits for
        // a later sweep.
        const Walk walk(walkDepth_);
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween& tween = *tweens_[i];
            // Children are reached through their sequence, which ends them as it ends itself.
            if (tween.nested())
                continue;
            if (complete) {
                tween.Kill(true);
            } else {
                // Runs no callbacks, and a sequence passes the silence on to its children.
                tween.EndSilently();
            }
        }
    }
    RemoveFinished();
}

// Once nested tweens are swept from the list, an object animated just by a sequence's children is
// not found here unless it is also that sequence's own target.
bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::shared_ptr<Tween>& tween) {
        return Runs(*tween) && tween->target().Is(target);
    });
}

// For the same reason a sequence counts as one, however many children it drives.
std::size_t TweenManager::playingCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& tween) { return Runs(*tween); }));
}

}  // namespace engine
