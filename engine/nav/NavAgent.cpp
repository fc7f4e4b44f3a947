#include "engine/nav/NavAgent.h"

#include <DetourCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

constexpr int kMaxRemainingCorners = 256;

bool Planning(const dtCrowdAgent& body) {
    return body.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           body.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           body.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// What is left of the corridor, measured along its straight path.
float CorridorLength(const dtNavMeshQuery& query, const dtPathCorridor& corridor) {
    float corners[kMaxRemainingCorners * 3];
    int count = 0;
    query.findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                           corridor.getPathCount(), corners, nullptr, nullptr, &count, kMaxRemainingCorners);
    float total = 0.0f;
    const float* from = corridor.getPos();
    for (int i = 0; i < count; ++i) {
        total += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    // A path with more corners than counted still runs on to its end.
    return total + dtVdist(from, corridor.getTarget());
}

}  // namespace

void NavAgent::OnEnable() {
    if (NavSurface* surface = NavSurface::Of(scene()))
        surface->AddAgent(*this);
}

void NavAgent::OnDisable() {
    if (NavSurface* surface = surface_.get())
        surface->RemoveAgent(*this);
    surface_.Reset();
    slot_ = -1;
    hasOrder_ = false;
}

bool NavAgent::onNavMesh() const {
    const NavSurface* surface = surface_.get();
    if (!surface || !surface->world_ || slot_ < 0)
        return false;
    return surface->world_->crowd().getAgent(slot_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!onNavMesh())
        return false;
    NavWorld& world = *surface_->world_;
    dtPolyRef ref = 0;
    Vec3 nearest(0.0f);
    world.query().findNearestPoly(&target.x, &surface_->queryExtents.x, &world.filter(), &ref, &nearest.x);
    if (!ref || !world.crowd().requestMoveTarget(slot_, ref, &nearest.x))
        return false;
    destination_ = nearest;
    hasOrder_ = true;
    remaining_ = 0.0f;
    return true;
}

void NavAgent::ResetPath() {
    if (onNavMesh())
        surface_->world_->crowd().resetMoveTarget(slot_);
    hasOrder_ = false;
    remaining_ = 0.0f;
}

bool NavAgent::Warp(const Vec3& position) {
    hasOrder_ = false;
    remaining_ = 0.0f;
    NavSurface* surface = surface_.get();
    if (!surface || !surface->world_)
        return false;
    NavWorld& world = *surface->world_;
    dtPolyRef ref = 0;
    Vec3 nearest(0.0f);
    world.query().findNearestPoly(&position.x, &surface->queryExtents.x, &world.filter(), &ref, &nearest.x);
    if (!ref)
        return false;
    if (slot_ >= 0)
        world.crowd().removeAgent(slot_);
    transform().SetPosition(nearest);
    surface->PlaceAgent(*this);
    return slot_ >= 0;
}

Vec3 NavAgent::velocity() const {
    if (!onNavMesh())
        return Vec3(0.0f);
    const float* v = surface_->world_->crowd().getAgent(slot_)->vel;
    return {v[0], v[1], v[2]};
}

bool NavAgent::pathPending() const {
    return hasOrder_ && onNavMesh() && Planning(*surface_->world_->crowd().getAgent(slot_));
}

bool NavAgent::hasPath() const {
    if (!hasOrder_ || !onNavMesh())
        return false;
    return surface_->world_->crowd().getAgent(slot_)->targetState != DT_CROWDAGENT_TARGET_REQUESTING;
}

float NavAgent::remainingDistance() const {
    if (!hasOrder_ || !onNavMesh())
        return remaining_;
    NavWorld& world = *surface_->world_;
    const dtCrowdAgent& body = *world.crowd().getAgent(slot_);
    if (Planning(body))
        return kUnknownDistance;
    return CorridorLength(world.query(), body.corridor);
}

Vec3 NavAgent::destination() const {
    return hasOrder_ ? destination_ : transform().position();
}

}  // namespace engine
