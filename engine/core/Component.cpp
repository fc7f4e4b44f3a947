/*
 * Reaches the scene and clock through the owning object, and leaves live changes and routines to
 * the scene. SetEnabled stores the wish, and Go runs only when the resulting live state differs
 * from the current one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
const Clock& Component::clock() const {
    return gameObject_->scene().clock();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Until it is created, a component just remembers the flag.
    if (!created_ || !alive())
        return;
    // Enabling under an inactive object changes nothing yet: both sides are false.
    const bool shouldBeLive = enabled_ && gameObject_->activeInHierarchy();
    if (shouldBeLive != live_)
        Go(shouldBeLive);
}

void Component::Go(bool live) {
    Scene& owner = scene();
    if (live) {
        owner.GoLive(*this);
    } else {
        owner.GoDormant(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live_ || !alive())
        return {};
    return scene().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& routine) {
    routine.Stop();
    // The caller's handle is emptied too.
    routine = {};
}

void Component::StopAllRoutines() {
    scene().routines().StopAll(*this);
}

}  // namespace engine
