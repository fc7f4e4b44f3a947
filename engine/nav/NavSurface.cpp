/*
 * Owns the walkable mesh and crowd of a scene and keeps agents and obstacles in step with them.
 * Obstacle switches collect in two pending lists, and FlushObstacles hands them to the world in
 * batches. Each Step first flushes what has waited long enough, then copies agent settings and
 * moved transforms into the crowd, advances it, and writes positions and headings back. Rebuild
 * replaces the world whole, so every obstacle reference and crowd slot is issued anew. Members may
 * register before a mesh exists; Rebuild carves and places them.
 */
#include "engine/nav/NavSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {

constexpr float kArrivalTolerance = 0.01f;  ///< [> 0] metres: the crowd eases in and never quite lands
constexpr float kMovedTolerance = 1e-3f;    ///< [> 0] metres a transform may drift before it counts as moved
constexpr float kTurnSpeedFloor = 0.1f;     ///< [> 0] m/s below which an agent keeps its heading

// Only an agent on its way looks ahead for collisions and keeps its distance from others. Near the
// end of its path it does neither: erosion already keeps it a body's width from the mesh's edges,
// a destination beside a tree or a wall lies right on one, and two villagers striking neighbouring
// trunks would otherwise push each other back for ever, each short of its spot.
NavAgentParams CrowdParams(const NavAgent& agent, bool avoid) {
    NavAgentParams params;
    params.radius = std::max(agent.radius, 0.01f);
    params.height = std::max(agent.height, 0.01f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    // A stopped agent keeps its target in the crowd and only loses its speed, so it walks on once
    // isStopped is cleared.
    params.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
    params.avoid = avoid;
    return params;
}

// Heading in radians about the vertical axis: 0 looks along +Z, a quarter turn along +X. It
// matches the atan2 of the velocity in FollowCrowd.
float YawOf(const Quat& rotation) {
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
}

// Live surfaces of every scene, in the order they went live. Thousands of obstacles switch on as a
// map is generated; scanning the scene for the surface each time would make that quadratic.
std::vector<NavSurface*>& LiveSurfaces() {
    // Raw pointers, valid because OnEnable adds a surface and OnDisable takes it out again.
    static std::vector<NavSurface*> live;
    return live;
}

}  // namespace

// Defined here, where NavWorld is a complete type; the unique_ptr in the header could not destroy
// it otherwise.
NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

NavSurface* NavSurface::Of(const Scene& scene) {
    for (NavSurface* surface : LiveSurfaces()) {
        if (&surface->scene() == &scene)
            return surface;
    }
    return nullptr;
}

bool NavSurface::built() const {
    return world_ != nullptr;
}
std::size_t NavSurface::agentCount() const {
    return agents_.size();
}
std::size_t NavSurface::obstacleCount() const {
    return obstacles_.size();
}

void NavSurface::OnEnable() {
    LiveSurfaces().push_back(this);
    AdoptSceneMembers();
}

void NavSurface::OnDisable() {
    // Leaves the list first, so Of no longer finds this surface. The members below stay enabled
    // but unregistered, which lets a surface that goes live later adopt them.
    std::erase(LiveSurfaces(), this);
    for (const Handle<NavAgent>& handle : agents_) {
        if (NavAgent* agent = handle.get()) {
            agent->surface_.Reset();
            agent->slot_ = -1;
            agent->hasOrder_ = false;
        }
    }
    for (const Handle<NavObstacle>& handle : obstacles_) {
        if (NavObstacle* obstacle = handle.get()) {
            obstacle->surface_.Reset();
            obstacle->slot_ = -1;
            obstacle->ref_ = 0;
        }
    }
    agents_.clear();
    obstacles_.clear();
    pendingAdds_.clear();
    pendingRemoves_.clear();
    waitingForRoom_ = 0;
    pendingAge_ = 0.0;
    world_.reset();
}

void NavSurface::Tick() {
    Step(static_cast<float>(clock().deltaTime()));
}

// Members that went live before this surface did have been waiting for one.
void NavSurface::AdoptSceneMembers() {
    for (NavObstacle* obstacle : scene().FindAll<NavObstacle>()) {
        // The registered check keeps an obstacle from being listed twice, or taken from another
        // surface.
        if (obstacle->isActiveAndEnabled() && !obstacle->registered())
            AddObstacle(*obstacle);
    }
    for (NavAgent* agent : scene().FindAll<NavAgent>()) {
        if (agent->isActiveAndEnabled() && !agent->surface_)
            AddAgent(*agent);
    }
}

namespace {

bool SameShape(const NavGroundDisc& a, const NavGroundDisc& b) {
    return a.centre == b.centre && a.radius == b.radius;
}

bool SameShape(const NavGroundBox& a, const NavGroundBox& b) {
    return a.centre == b.centre && a.halfExtents == b.halfExtents;
}

// Compares in order and exactly: the same discs listed in another order count as changed ground
// and cause a full build.
template <class Shape>
bool SameGround(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Shape& x, const Shape& y) { return SameShape(x, y); });
}

bool SameSettings(const NavBuildSettings& a, const NavBuildSettings& b) {
    return a.cellSize == b.cellSize && a.cellHeight == b.cellHeight && a.agentHeight == b.agentHeight &&
           a.agentRadius == b.agentRadius && a.agentMaxClimb == b.agentMaxClimb &&
           a.agentMaxSlope == b.agentMaxSlope && a.tileSize == b.tileSize &&
           a.maxObstacles == b.maxObstacles && a.maxAgents == b.maxAgents &&
           a.maxAgentRadius == b.maxAgentRadius;
}

}  // namespace

bool NavSurface::Rebuild() {
    std::vector<NavGroundDisc> discs = groundDiscs;
    for (const Handle<GameObject>& handle : groundDiscObjects) {
        if (const GameObject* object = handle.get(); object && object->activeInHierarchy()) {
            const Vec3 scale = glm::abs(object->transform().lossyScale());
            // A scale of (6, 1, 4) gives a radius of 3.
            discs.push_back({object->transform().position(), 0.5f * std::max(scale.x, scale.z)});
        }
    }
    if (world_ && SameGround(discs, builtDiscs_) && SameGround(groundBoxes, builtBoxes_) &&
        SameSettings(settings, builtSettings_))
        return true;
    // Built beside the old world, which is replaced only on success; a failed build leaves mesh,
    // crowd and pending lists untouched.
    std::unique_ptr<NavWorld> world = NavWorld::Build(settings, discs, groundBoxes);
    if (!world)
        return false;
    world_ = std::move(world);
    builtDiscs_ = std::move(discs);
    builtBoxes_ = groundBoxes;
    builtSettings_ = settings;
    // These references belong to the world just destroyed and mean nothing to the new one.
    pendingRemoves_.clear();
    pendingAdds_.clear();
    waitingForRoom_ = 0;
    for (const Handle<NavObstacle>& handle : obstacles_) {
        NavObstacle& obstacle = *handle;
        obstacle.ref_ = 0;
        // Footprints are measured again, so an obstacle moved without Refresh is carved where it
        // stands now.
        obstacle.placed_ = obstacle.Footprint();
        pendingAdds_.push_back(handle);
    }
    // Carving comes before the agents are placed, so that they are put on the finished mesh and
    // not on ground an obstacle is about to take.
    FlushObstacles();
    for (const Handle<NavAgent>& handle : agents_)
        PlaceAgent(*handle);
    return true;
}

bool NavSurface::HasFreshSwitches() const {
    // With 3 adds refused earlier and 5 pending, 2 are fresh. Any removal counts as fresh, since
    // it may free room for the refused ones.
    return !pendingRemoves_.empty() || pendingAdds_.size() > waitingForRoom_;
}

void NavSurface::FlushObstacles() {
    pendingAge_ = 0.0;
    if (!world_)
        return;
    // Refused obstacles may have been switched off since, leaving fewer pending than were counted.
    waitingForRoom_ = std::min(waitingForRoom_, pendingAdds_.size());
    if (!HasFreshSwitches())
        return;  // the cache is as full as when it last refused: trying again costs and gains nothing
    // Removals go first, so the room they free serves the adds of the same flush.
    if (!pendingRemoves_.empty()) {
        world_->RemoveObstacles(pendingRemoves_);
        pendingRemoves_.clear();
        waitingForRoom_ = 0;
    }
    if (pendingAdds_.empty())
        return;
    std::vector<NavCarve> carves;
    carves.reserve(pendingAdds_.size());
    for (const Handle<NavObstacle>& handle : pendingAdds_)
        carves.push_back(handle->placed_);
    // Runs parallel to pendingAdds_; an entry still 0 after the call means that obstacle was
    // refused.
    std::vector<std::uint32_t> refs(carves.size(), 0);
    world_->AddObstacles(carves, refs);
    std::vector<Handle<NavObstacle>> refused;  // the cache is full: they wait for room
    for (std::size_t i = 0; i < pendingAdds_.size(); ++i) {
        pendingAdds_[i]->ref_ = refs[i];
        if (refs[i] == 0)
            refused.push_back(pendingAdds_[i]);
    }
    waitingForRoom_ = refused.size();
    pendingAdds_ = std::move(refused);
}

// Without a mesh the obstacle is only registered, as Rebuild queues every registered one itself.
void NavSurface::AddObstacle(NavObstacle& obstacle) {
    obstacle.surface_ = this;
    obstacle.slot_ = static_cast<int>(obstacles_.size());
    obstacle.ref_ = 0;
    obstacle.placed_ = obstacle.Footprint();
    obstacles_.emplace_back(obstacle);
    if (world_)
        pendingAdds_.emplace_back(obstacle);
}

void NavSurface::RemoveObstacle(NavObstacle& obstacle) {
    // A carved obstacle needs its reference cleared from the mesh; one still pending is just taken
    // off the list and no tile is touched.
    if (obstacle.ref_ != 0) {
        pendingRemoves_.push_back(obstacle.ref_);
    } else {
        std::erase(pendingAdds_, Handle<NavObstacle>(obstacle));
    }
    // The last obstacle takes the freed place, which avoids shifting thousands of entries.
    // Removing slot 1 of 4 moves slot 3 to 1. A slot of -1 becomes a huge index and fails the
    // range check.
    const auto slot = static_cast<std::size_t>(obstacle.slot_);
    if (slot < obstacles_.size()) {
        obstacles_[slot] = obstacles_.back();
        obstacles_[slot]->slot_ = static_cast<int>(slot);
        obstacles_.pop_back();
    }
    obstacle.surface_.Reset();
    // Must follow the swap, which writes a slot back into this very obstacle when it is the last
    // in the list.
    obstacle.slot_ = -1;
    obstacle.ref_ = 0;
}

void NavSurface::MoveObstacle(NavObstacle& obstacle) {
    const NavCarve footprint = obstacle.Footprint();
    if (footprint == obstacle.placed_)
        return;
    // Enough for an obstacle still pending, since the flush reads placed_ only when it runs.
    obstacle.placed_ = footprint;
    if (!world_ || obstacle.ref_ == 0)
        return;  // not carved yet: it will be, where it is now
    pendingRemoves_.push_back(obstacle.ref_);
    // Marks it as pending again, so a second move before the flush updates placed_ without
    // queueing the old reference twice.
    obstacle.ref_ = 0;
    pendingAdds_.emplace_back(obstacle);
}

void NavSurface::AddAgent(NavAgent& agent) {
    agent.surface_ = this;
    agent.slot_ = -1;
    agents_.emplace_back(agent);
    if (world_)
        PlaceAgent(agent);
}

void NavSurface::RemoveAgent(NavAgent& agent) {
    // The crowd slot is given back while slot_ still holds it.
    if (world_ && agent.slot_ >= 0)
        world_->RemoveAgent(agent.slot_);
    std::erase(agents_, Handle<NavAgent>(agent));
    agent.surface_.Reset();
    agent.slot_ = -1;
    agent.hasOrder_ = false;
}

// Puts the agent into the crowd where its transform stands, and sends it on with its order.
void NavSurface::PlaceAgent(NavAgent& agent) {
    agent.slot_ = world_->AddAgent(agent.transform().position(), CrowdParams(agent, agent.hasOrder_));
    // Refused by the crowd: the agent stays registered without a slot, and the next Rebuild tries
    // again.
    if (agent.slot_ < 0) {
        agent.hasOrder_ = false;
        return;
    }
    agent.transform().SetPosition(world_->Body(agent.slot_).position);
    // Read back from the transform instead of the body, so rounding in the transform is not taken
    // for a move by SyncAgent.
    agent.lastPosition_ = agent.transform().position();
    if (agent.hasOrder_)
        agent.hasOrder_ = agent.SetDestination(agent.destination_);
}

void NavSurface::Step(float dt) {
    if (!world_)
        return;
    // The age is tested before it grows: with a batch time of 0.25 and steps of 0.1, the fourth
    // step carves, at an age of 0.3. This part also runs when dt is 0, though the age then stands
    // still.
    if (HasFreshSwitches()) {
        if (pendingAge_ >= obstacleBatchSeconds)
            FlushObstacles();
        else
            pendingAge_ += std::max(dt, 0.0f);
    }
    if (dt <= 0)
        return;
    // All agents are synced before the crowd moves, and followed only after, so each step works
    // from one consistent state.
    for (const Handle<NavAgent>& handle : agents_)
        SyncAgent(*handle);
    world_->Update(dt);
    for (const Handle<NavAgent>& handle : agents_)
        FollowCrowd(*handle, dt);
}

// Carries the agent's settings and any move of its transform into the crowd.
void NavSurface::SyncAgent(NavAgent& agent) {
    if (agent.slot_ < 0)
        return;
    const Vec3 position = agent.transform().position();
    // Something other than the crowd moved the transform. Warp drops the order, so it is noted
    // first and given again from the new place. If the new place is off the mesh, FollowCrowd puts
    // the transform back.
    if (glm::distance(position, agent.lastPosition_) > kMovedTolerance) {
        const Vec3 destination = agent.destination_;
        const bool hadOrder = agent.hasOrder_;
        if (agent.Warp(position) && hadOrder)
            agent.SetDestination(destination);
    }
    const NavBody& body = world_->Body(agent.slot_);
    // With a radius of 0.5 and a stopping distance of 0.2, avoidance ends once less than 1.2 m is
    // left.
    const bool finalApproach = agent.hasOrder_ && body.targetState == NavTargetState::kValid &&
                               body.cornersReachEnd &&
                               body.cornerDistance < 2.0f * agent.radius + agent.stoppingDistance;
    const NavAgentParams params = CrowdParams(agent, agent.hasOrder_ && !finalApproach);
    if (params != body.params)
        world_->UpdateParams(agent.slot_, params);
}

void NavSurface::FollowCrowd(NavAgent& agent, float dt) {
    if (agent.slot_ < 0)
        return;
    // A copy, so that its velocity can be zeroed on arrival and the turning code below sees a
    // halted agent.
    NavBody body = world_->Body(agent.slot_);
    if (agent.hasOrder_) {
        if (body.targetState == NavTargetState::kNone || body.targetState == NavTargetState::kFailed) {
            agent.hasOrder_ = false;  // the crowd lost the way (the target left the mesh)
            agent.remaining_ = 0.0f;
        } else if (body.targetState == NavTargetState::kValid && body.cornersReachEnd &&
                   body.cornerDistance <= std::max(agent.stoppingDistance, kArrivalTolerance)) {
            world_->Halt(agent.slot_);
            body.velocity = Vec3(0.0f);
            agent.hasOrder_ = false;
            agent.remaining_ = body.cornerDistance;
        }
    }
    Transform& transform = agent.transform();
    transform.SetPosition(body.position);
    agent.lastPosition_ = transform.position();

    const float vx = body.velocity.x;
    const float vz = body.velocity.z;
    // Compares squares, 0.01 for the floor of 0.1 m/s. The direction of so slow a motion says
    // little, and a halted agent keeps its heading.
    if (!agent.updateRotation || vx * vx + vz * vz < kTurnSpeedFloor * kTurnSpeedFloor)
        return;
    const float current = YawOf(transform.rotation());
    constexpr float kPi = 3.14159265358979f;
    float turn = std::atan2(vx, vz) - current;
    // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes 20.
    turn = std::remainder(turn, 2.0f * kPi);
    // At 120 degrees per second and 60 steps per second this is 2 degrees, so a turn of 20 takes
    // 10 steps. It must not be negative, as std::clamp needs its low bound at or below the high
    // one.
    const float maxTurn = agent.angularSpeed * (kPi / 180.0f) * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    // Built from the heading alone, so any pitch or roll on the transform is dropped when it
    // turns.
    transform.SetRotation(glm::angleAxis(current + turn, Vec3(0, 1, 0)));
}

std::optional<Vec3> NavSurface::NearestPoint(const Vec3& point) const {
    if (!world_)
        return std::nullopt;
    return world_->Nearest(point, queryExtents);
}

std::optional<NavPath> NavSurface::FindPath(const Vec3& from, const Vec3& to) const {
    if (!world_)
        return std::nullopt;
    return world_->FindPath(from, to, queryExtents);
}

bool NavSurface::Raycast(const Vec3& from, const Vec3& to, NavRaycastHit& hit) const {
    // Cleared up front, so a caller reusing hit finds no old result when there is no mesh.
    hit = NavRaycastHit{};
    if (!world_)
        return false;
    return world_->Raycast(from, to, queryExtents, hit);
}

}  // namespace engine
