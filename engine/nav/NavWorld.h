#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

namespace engine {

// How one crowd agent moves. The crowd derives the rest (how far it looks for neighbours, how far
// ahead it straightens its path) from the radius.
struct NavAgentParams {
    float radius = 0.5f;           ///< [> 0] metres
    float height = 2.0f;           ///< [> 0] metres
    float maxAcceleration = 8.0f;  ///< [>= 0] m/s²
    float maxSpeed = 3.5f;         ///< [>= 0] m/s
    bool avoid = false;            ///< looks ahead for collisions and keeps its distance from others

    bool operator==(const NavAgentParams&) const = default;
};

// Where an agent's move request stands in the crowd.
enum class NavTargetState : std::uint8_t {
    kNone,             ///< no request
    kFailed,           ///< the crowd could not plan it (the target left the mesh)
    kValid,            ///< planned; the agent walks its corridor
    kRequesting,       ///< asked for, not yet looked at
    kWaitingForQueue,  ///< waiting for the crowd's path planner
    kWaitingForPath,   ///< being planned
    kVelocity,         ///< steered by velocity, not by a target
};

// A crowd agent as the crowd last left it, in plain numbers.
struct NavBody {
    bool valid = false;  ///< in the crowd and standing on the mesh
    NavTargetState targetState = NavTargetState::kNone;
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    bool cornersReachEnd = true;  ///< the corners steered by end at the target (or there are none)
    float cornerDistance = 0.0f;  ///< [>= 0] metres from the agent through the corners steered by
    NavAgentParams params;
};

// The navigation behind one NavSurface: a tiled walkable mesh built from the ground shapes, a tile
// cache that rebuilds tiles around obstacles, a crowd of agents and queries over the mesh. Built
// whole; a new ground means a new NavWorld. Agents are addressed by the slot AddAgent gave them,
// obstacles by the reference AddObstacles gave them.
class NavWorld {
public:
    // Null when the shapes hold no walkable ground.
    static std::unique_ptr<NavWorld> Build(const NavBuildSettings& settings,
                                           std::span<const NavGroundDisc> discs,
                                           std::span<const NavGroundBox> boxes);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // --- obstacles -------------------------------------------------------------------------------
    // Carves the obstacles and rebuilds the tiles under them before returning. `refs` receives
    // each obstacle's reference, 0 where the cache is full. Obstacles are handed to the cache
    // tile by tile, so that a batch rebuilds few tiles.
    void AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs);
    void RemoveObstacles(std::span<const std::uint32_t> refs);

    // --- crowd -----------------------------------------------------------------------------------
    // The agent's slot, on the mesh nearest `position`; -1 when the crowd is full or nothing of the
    // mesh is near.
    int AddAgent(const Vec3& position, const NavAgentParams& params);
    void RemoveAgent(int slot);
    // The agent as the last step or order left it; a body that is not valid for a free slot. Read
    // every frame for every agent, so it is kept rather than asked for.
    const NavBody& Body(int slot) const {
        return slot >= 0 && static_cast<std::size_t>(slot) < bodies_.size()
                   ? bodies_[static_cast<std::size_t>(slot)]
                   : kNoBody;
    }
    void UpdateParams(int slot, const NavAgentParams& params);
    // Asks the crowd to walk the agent to the mesh point nearest `target`, searched within
    // `extents` either way; that point, or nullopt when there is none or the crowd refused.
    std::optional<Vec3> RequestMove(int slot, const Vec3& target, const Vec3& extents);
    // Drops the request; the agent brakes to a halt.
    void ResetMove(int slot);
    // Drops the request and stops the agent dead on the spot.
    void Halt(int slot);
    // Steps every agent by `dt` seconds [> 0].
    void Update(float dt);
    // The length of what is left of the agent's planned way, along its straight path.
    float RemainingLength(int slot) const;

    // --- queries (points are searched for within `extents` either way) ----------------------------
    std::optional<Vec3> Nearest(const Vec3& point, const Vec3& extents) const;
    std::optional<NavPath> FindPath(const Vec3& from, const Vec3& to, const Vec3& extents) const;
    bool Raycast(const Vec3& from, const Vec3& to, const Vec3& extents, NavRaycastHit& hit) const;

    const NavBuildSettings& settings() const { return settings_; }

private:
    // Each build of the game brings its own: Detour linked in on the desktop, a script bridge to
    // the browser's navigation module on the web.
    struct Backend;

    inline static const NavBody kNoBody{};

    explicit NavWorld(const NavBuildSettings& settings);
    // Reads one agent's body again from the crowd, after an order or a change of its settings.
    void Refresh(int slot);
    // Reads every agent's body again, after a step.
    void RefreshAll();

    NavBuildSettings settings_;
    std::unique_ptr<Backend> backend_;
    std::vector<NavBody> bodies_;  ///< by slot, one for each agent the crowd can hold
};

}  // namespace engine
