/*
 * Turns orders for one agent into calls on the surface's shared crowd, addressed by slot_. Nothing
 * moves here: the surface's Step advances the crowd, writes the transform and clears hasOrder_ on
 * arrival. Queries therefore combine that flag with the live crowd body, and fall back to stored
 * values when there is no order or no slot.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

bool Planning(NavTargetState state) {
    return state == NavTargetState::kRequesting || state == NavTargetState::kWaitingForQueue ||
           state == NavTargetState::kWaitingForPath;
}

}  // namespace

void NavAgent::OnEnable() {
    if (NavSurface* surface = NavSurface::Of(scene()))
        surface->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (NavSurface* surface = surface_.get())
        surface->RemoveAgent(*this);
    // Repeats what RemoveAgent resets, for the case where the surface handle no longer resolves.
    surface_.Reset();
    slot_ = -1;
    hasOrder_ = false;
}

bool NavAgent::onNavMesh() const {
    const NavSurface* surface = surface_.get();
    if (!surface || !surface->world_ || slot_ < 0)
        return false;
    return surface->world_->Body(slot_).valid;
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!onNavMesh())
        return false;
    const std::optional<Vec3> taken = surface_->world_->RequestMove(slot_, target, surface_->queryExtents);
    if (!taken)
        return false;
    destination_ = *taken;
    hasOrder_ = true;
    remaining_ = 0.0f;
    return true;
}

void NavAgent::ResetPath() {
    if (onNavMesh())
        surface_->world_->ResetMove(slot_);
    hasOrder_ = false;
    remaining_ = 0.0f;
}

bool NavAgent::Warp(const Vec3& position) {
    // Cleared before PlaceAgent runs, which would otherwise send the agent on to its old
    // destination.
    hasOrder_ = false;
    remaining_ = 0.0f;
    NavSurface* surface = surface_.get();
    if (!surface || !surface->world_)
        return false;
    NavWorld& world = *surface->world_;
    // Asked before the agent leaves the crowd, so a point off the mesh does not cost it its slot.
    const std::optional<Vec3> nearest = world.Nearest(position, surface->queryExtents);
    if (!nearest)
        return false;
    if (slot_ >= 0)
        world.RemoveAgent(slot_);
    // PlaceAgent reads the start from the transform, so this must come first; the slot it hands
    // out may differ from the old one.
    transform().SetPosition(*nearest);
    surface->PlaceAgent(*this);
    return slot_ >= 0;
}

Vec3 NavAgent::velocity() const {
    if (!onNavMesh())
        return Vec3(0.0f);
    return surface_->world_->Body(slot_).velocity;
}

bool NavAgent::pathPending() const {
    return hasOrder_ && onNavMesh() && Planning(surface_->world_->Body(slot_).targetState);
}

bool NavAgent::hasPath() const {
    if (!hasOrder_ || !onNavMesh())
        return false;
    return surface_->world_->Body(slot_).targetState != NavTargetState::kRequesting;
}

float NavAgent::remainingDistance() const {
    if (!hasOrder_ || !onNavMesh())
        return remaining_;
    NavWorld& world = *surface_->world_;
    if (Planning(world.Body(slot_).targetState))
        return kUnknownDistance;
    return world.RemainingLength(slot_);
}

Vec3 NavAgent::destination() const {
    return hasOrder_ ? destination_ : transform().position();
}

}  // namespace engine
