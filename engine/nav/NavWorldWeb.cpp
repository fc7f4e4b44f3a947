/*
 * Implements NavWorld on top of the browser's navigation module, which is reached through plain C
 * calls that pass only numbers and pointers. Build turns the ground into a mesh, has the module
 * make a world from it and keeps the world's number, which the later calls hand back. What the
 * module knows of an agent is copied into bodies_: adding, removing or steering an agent refreshes
 * its slot, and a step refreshes the whole crowd. An agent's settings never come back from the
 * module, so they are recorded here as they were sent.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/nav/NavGround.h"
#include "engine/nav/NavWorld.h"

// The browser's navigation module (Recast and Detour built for the web) lives in memory of its
// own; web/nav/nav-library.js carries these calls over to it. Worlds are numbered from 1.
extern "C" {
int hearthold_nav_build(const float* settings, const float* verts, int vertCount, const int* tris,
                        int triCount, const float* bounds);
void hearthold_nav_free(int world);
void hearthold_nav_add_obstacles(int world, const float* carves, int count, std::uint32_t* refs);
void hearthold_nav_remove_obstacles(int world, const std::uint32_t* refs, int count);
int hearthold_nav_add_agent(int world, const float* position, const float* params);
void hearthold_nav_remove_agent(int world, int slot);
void hearthold_nav_update_params(int world, int slot, const float* params);
void hearthold_nav_body(int world, int slot, float* out);
int hearthold_nav_request_move(int world, int slot, const float* target, const float* extents,
                               float* nearest);
void hearthold_nav_reset_move(int world, int slot);
void hearthold_nav_halt(int world, int slot);
void hearthold_nav_update(int world, float dt);
// The capacity counts agents, not floats: out needs room for kBodyFloats + 1 floats for each of
// them.
int hearthold_nav_bodies(int world, float* out, int capacity);
float hearthold_nav_remaining_length(int world, int slot, const float* extents);
int hearthold_nav_nearest(int world, const float* point, const float* extents, float* out);
int hearthold_nav_find_path(int world, const float* from, const float* to, const float* extents,
                            float* corners, int maxCorners, int* complete);
int hearthold_nav_raycast(int world, const float* from, const float* to, const float* extents, float* out);
}

namespace engine {

namespace {

constexpr int kMaxPathCorners = 512;
// Adds up as 1 + 1 + 3 + 3 + 1 + 1 = 10; Unpack reads them in this order.
constexpr int kBodyFloats = 10;  ///< valid, target state, position, velocity, corners reach end, their length
// Adds up as 3 + 3 + 1 + 1 + 4 = 12, in the order AddObstacles packs them.
constexpr int kCarveFloats = 12;  ///< centre, half extents, yaw, cylinder, reach min x/z, max x/z

using Params = std::array<float, 5>;

// Clamps the settings before they are sent, so that a radius of -1 goes over as 0.01.
Params Pack(const NavAgentParams& params) {
    return {std::max(params.radius, 0.01f), std::max(params.height, 0.01f),
            std::max(params.maxAcceleration, 0.0f), std::max(params.maxSpeed, 0.0f),
            params.avoid ? 1.0f : 0.0f};
}

// The settings as the crowd holds them (radius and height at least 1 cm, rates not negative).
NavAgentParams Held(const Params& packed) {
    return {packed[0], packed[1], packed[2], packed[3], packed[4] != 0.0f};
}

// A body as the bridge writes it; the settings are this side's own record.
void Unpack(const float* in, NavBody& body) {
    body.valid = in[0] != 0.0f;
    body.targetState = static_cast<NavTargetState>(static_cast<int>(in[1]));
    body.position = Vec3(in[2], in[3], in[4]);
    body.velocity = Vec3(in[5], in[6], in[7]);
    body.cornersReachEnd = in[8] != 0.0f;
    body.cornerDistance = in[9];
}

}  // namespace

// The world's number in the navigation module.
struct NavWorld::Backend {
    // Stays 0 until the module has made a world, so a failed build has nothing to free.
    int id = 0;
    std::vector<float> stepped;  ///< what a step leaves: a slot and its body, for each agent

    ~Backend() {
        if (id != 0)
            hearthold_nav_free(id);
    }
};

NavWorld::NavWorld(const NavBuildSettings& settings)
    : settings_(settings), backend_(std::make_unique<Backend>()) {}

// Defined here because Backend must be a complete type where its unique_ptr is destroyed.
NavWorld::~NavWorld() = default;

// Answers null when there is no ground or the module makes no world. Height and radius round up to
// whole cells while climb rounds down, so rounding never lets an agent through a tighter gap or up
// a higher step. With cells 0.25 wide and 0.5 high, a height of 1.75 becomes 4 cells, a climb of
// 0.75 becomes 1 and a radius of 0.3 becomes 2.
std::unique_ptr<NavWorld> NavWorld::Build(const NavBuildSettings& settings,
                                          std::span<const NavGroundDisc> discs,
                                          std::span<const NavGroundBox> boxes) {
    const NavGroundMesh ground = NavGroundMesh::From(settings, discs, boxes);
    if (ground.empty())
        return nullptr;
    // The agent's size in cells, worked out in single precision as the desktop's build does.
    const float cells[] = {
        settings.cellSize,
        settings.cellHeight,
        settings.agentHeight,
        settings.agentRadius,
        settings.agentMaxClimb,
        settings.agentMaxSlope,
        static_cast<float>(std::clamp(settings.tileSize, 16, 256)),
        static_cast<float>(std::max(1, settings.maxObstacles)),
        static_cast<float>(std::max(1, settings.maxAgents)),
        settings.maxAgentRadius,
        std::ceil(settings.agentHeight / settings.cellHeight),
        std::floor(settings.agentMaxClimb / settings.cellHeight),
        std::ceil(settings.agentRadius / settings.cellSize),
    };
    const float bounds[] = {ground.bmin.x, ground.bmin.y, ground.bmin.z,
                            ground.bmax.x, ground.bmax.y, ground.bmax.z};
    std::unique_ptr<NavWorld> world(new NavWorld(settings));
    world->backend_->id = hearthold_nav_build(cells, ground.verts.data(), ground.vertexCount(),
                                              ground.tris.data(), ground.triangleCount(), bounds);
    if (world->backend_->id == 0)
        return nullptr;
    // Must be the same count as the module was given above, where a maxAgents of 0 also becomes 1.
    const auto slots = static_cast<std::size_t>(std::max(1, settings.maxAgents));
    world->bodies_.resize(slots);
    // Sized once for a full crowd, so that a step can reuse the buffer without allocating.
    world->backend_->stepped.resize(slots * (kBodyFloats + 1));
    return world;
}

// The module is told only how many carves there are, so refs must have room for one entry per
// carve.
void NavWorld::AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs) {
    std::vector<float> packed;
    packed.reserve(carves.size() * kCarveFloats);
    for (const NavCarve& footprint : carves) {
        const NavCarve carve = InflatedCarve(footprint, settings_.agentRadius);
        Vec3 bmin(0.0f);
        Vec3 bmax(0.0f);
        // Taken from the inflated carve, since the reach of the bare footprint would be too small
        // by the agent's radius.
        CarveBounds(carve, bmin, bmax);
        packed.insert(packed.end(), {carve.centre.x, carve.centre.y, carve.centre.z, carve.halfExtents.x,
                                     carve.halfExtents.y, carve.halfExtents.z, carve.yawRadians,
                                     carve.cylinder ? 1.0f : 0.0f, bmin.x, bmin.z, bmax.x, bmax.z});
    }
    hearthold_nav_add_obstacles(backend_->id, packed.data(), static_cast<int>(carves.size()), refs.data());
}

void NavWorld::RemoveObstacles(std::span<const std::uint32_t> refs) {
    hearthold_nav_remove_obstacles(backend_->id, refs.data(), static_cast<int>(refs.size()));
}

int NavWorld::AddAgent(const Vec3& position, const NavAgentParams& params) {
    const Params packed = Pack(params);
    const int slot = hearthold_nav_add_agent(backend_->id, &position.x, packed.data());
    // Unpack leaves the settings alone, so they are recorded separately below. A negative slot is
    // skipped by both steps and returned to the caller as it is.
    Refresh(slot);
    if (slot >= 0 && static_cast<std::size_t>(slot) < bodies_.size())
        bodies_[static_cast<std::size_t>(slot)].params = Held(packed);
    return slot;
}

void NavWorld::RemoveAgent(int slot) {
    hearthold_nav_remove_agent(backend_->id, slot);
    // Needed here because later steps list only agents still in the crowd, so the slot would
    // otherwise keep showing the removed agent's last state.
    Refresh(slot);
}

// Ignores a slot outside bodies_, so callers may pass on whatever slot they were given.
void NavWorld::Refresh(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size())
        return;
    float in[kBodyFloats];
    hearthold_nav_body(backend_->id, slot, in);
    Unpack(in, bodies_[static_cast<std::size_t>(slot)]);
}

void NavWorld::RefreshAll() {
    // The bridge writes the agents in the crowd, each after its slot; a free slot's body is left
    // as its removal made it.
    float* in = backend_->stepped.data();
    const int count = hearthold_nav_bodies(backend_->id, in, static_cast<int>(bodies_.size()));
    // Records are packed without gaps, so the slot comes from the record and not from i. With
    // agents in slots 0 and 3, the count is 2 and the second record, 11 floats in, begins with 3.
    for (int i = 0; i < count; ++i, in += kBodyFloats + 1) {
        const auto slot = static_cast<std::size_t>(in[0]);
        if (slot < bodies_.size())
            Unpack(in + 1, bodies_[slot]);
    }
}

void NavWorld::UpdateParams(int slot, const NavAgentParams& params) {
    const Params packed = Pack(params);
    hearthold_nav_update_params(backend_->id, slot, packed.data());
    // Records the clamped settings, so a maxSpeed of -2 reads back as 0.
    if (slot >= 0 && static_cast<std::size_t>(slot) < bodies_.size())
        bodies_[static_cast<std::size_t>(slot)].params = Held(packed);
}

std::optional<Vec3> NavWorld::RequestMove(int slot, const Vec3& target, const Vec3& extents) {
    Vec3 nearest(0.0f);
    const bool requested =
        hearthold_nav_request_move(backend_->id, slot, &target.x, &extents.x, &nearest.x) != 0;
    // Done before the result is looked at, so the body matches the module after a refused request
    // too.
    Refresh(slot);
    if (!requested)
        return std::nullopt;
    return nearest;
}

void NavWorld::ResetMove(int slot) {
    hearthold_nav_reset_move(backend_->id, slot);
    Refresh(slot);
}

void NavWorld::Halt(int slot) {
    hearthold_nav_halt(backend_->id, slot);
    Refresh(slot);
}

void NavWorld::Update(float dt) {
    hearthold_nav_update(backend_->id, dt);
    RefreshAll();
}

float NavWorld::RemainingLength(int slot) const {
    // Corners that run to the end are the whole of the way left; only a longer way is planned again.
    const NavBody& body = Body(slot);
    // Uses the distance cached by the last refresh, which saves a path search in the module.
    if (body.cornersReachEnd)
        return body.cornerDistance;
    // The search box grows with the agent: a radius of 0.4 gives 0.8 along x and z, with the
    // agent's height along y.
    const Vec3 extents(settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f);
    return hearthold_nav_remaining_length(backend_->id, slot, &extents.x);
}

std::optional<Vec3> NavWorld::Nearest(const Vec3& point, const Vec3& extents) const {
    Vec3 nearest(0.0f);
    if (!hearthold_nav_nearest(backend_->id, &point.x, &extents.x, &nearest.x))
        return std::nullopt;
    return nearest;
}

std::optional<NavPath> NavWorld::FindPath(const Vec3& from, const Vec3& to, const Vec3& extents) const {
    std::vector<float> corners(static_cast<std::size_t>(kMaxPathCorners) * 3);
    int complete = 0;
    const int count = hearthold_nav_find_path(backend_->id, &from.x, &to.x, &extents.x, corners.data(),
                                              kMaxPathCorners, &complete);
    // Only a negative count means failure. A path that stops short is still returned, with
    // complete set to false.
    if (count < 0)
        return std::nullopt;
    NavPath path;
    path.complete = complete != 0;
    path.corners.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

// False means either that the way is clear or that the query failed; a failed query leaves hit at
// its defaults, a clear one fills in the end point.
bool NavWorld::Raycast(const Vec3& from, const Vec3& to, const Vec3& extents, NavRaycastHit& hit) const {
    hit = NavRaycastHit{};
    float out[7];
    if (!hearthold_nav_raycast(backend_->id, &from.x, &to.x, &extents.x, out))
        return false;
    const float t = out[0];
    const Vec3 normal(out[1], out[2], out[3]);
    const Vec3 start(out[4], out[5], out[6]);
    const bool blocked = t <= 1.0f;  // Detour answers FLT_MAX when the walk reached `to`
    // Measured from the start the module answered, not from `from`: a start at x 0, a target at x
    // 10 and t 0.25 end at x 2.5.
    const Vec3 end = blocked ? start + (to - start) * t : to;
    // The end keeps the start's height and the distance is flat. A clear walk from (0, 1, 0) to
    // (3, 5, 4) gives position (3, 1, 4) and distance 5.
    hit.position = Vec3(end.x, start.y, end.z);
    hit.normal = blocked ? normal : Vec3(0.0f);
    hit.distance = glm::distance(Vec2(start.x, start.z), Vec2(end.x, end.z));
    return blocked;
}

}  // namespace engine
