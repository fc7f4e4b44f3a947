#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavAgent;
class NavObstacle;
class NavWorld;

// The walkable mesh of a world, one per world. It voxelises the ground shapes below into a tiled
// mesh whose tiles are rebuilt around obstacles as they switch on and off, and it moves every
// agent of the scene as one crowd.
//
// The crowd steps once per frame in this component's Tick, with the frame's game delta; agents'
// transforms follow at once. Orders given later in the frame (routines, late ticks) are taken up
// by the next frame's step. Same orders and deltas give the same positions, frame by frame.
// Nothing walks until the first Rebuild: the ground shapes are set after the component is added.
class NavSurface : public Component {
public:
    NavSurface();
    ~NavSurface() override;

    // --- editor data -------------------------------------------------------------------------
    std::vector<NavGroundDisc> groundDiscs;
    std::vector<NavGroundBox> groundBoxes;
    // Scene discs read at each Rebuild: a disc one metre across at the object's position, scaled
    // by its larger horizontal scale (a lit area scaled to its diameter, say).
    std::vector<Handle<GameObject>> groundDiscObjects;
    NavBuildSettings settings;
    Vec3 queryExtents{3.0f, 4.0f, 3.0f};  ///< [> 0] half box searched around a point for the mesh
    /// Seconds an obstacle switch waits for others before the step carves them together [>= 0].
    /// Each switch rebuilds the tiles under it, and switches close in time often share tiles.
    double obstacleBatchSeconds = 0.25;

    // Builds the mesh again from the ground shapes, with every live obstacle carved in. Agents keep
    // their places and their destinations (they set off again from a standstill). False, and the
    // old mesh kept, when there is no ground to walk on. Ground shapes and settings unchanged since
    // the last build leave the mesh as it is: the same input gives the same tiles, and a full build
    // of a large world takes a good part of a second.
    bool Rebuild();
    void BuildNavMesh() { Rebuild(); }
    bool built() const;

    // Steps the crowd by `dt` seconds; Tick calls it with the frame's delta. Obstacle switches are
    // carved by the first step after the oldest of them has waited obstacleBatchSeconds.
    void Step(float dt);
    // Carves or clears the obstacles switched so far, now.
    void FlushObstacles();

    // --- queries (obstacle switches not yet flushed are not seen) ------------------------------
    std::optional<Vec3> NearestPoint(const Vec3& point) const;
    // The path from the mesh point nearest `from` to the one nearest `to`; nullopt when either is
    // off the mesh.
    std::optional<NavPath> FindPath(const Vec3& from, const Vec3& to) const;
    // Walks the mesh straight from `from` toward `to`; true when an edge stopped the walk.
    bool Raycast(const Vec3& from, const Vec3& to, NavRaycastHit& hit) const;

    std::size_t agentCount() const;
    std::size_t obstacleCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Tick() override;

    // The surface an agent or obstacle of this scene joins: the first live one.
    static NavSurface* Of(const Scene& scene);

private:
    friend class NavAgent;
    friend class NavObstacle;

    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void AddObstacle(NavObstacle& obstacle);
    void RemoveObstacle(NavObstacle& obstacle);
    void MoveObstacle(NavObstacle& obstacle);
    void AdoptSceneMembers();
    // Switches not carved yet, beyond adds the full cache already refused.
    bool HasFreshSwitches() const;
    void PlaceAgent(NavAgent& agent);
    void SyncAgent(NavAgent& agent);
    void FollowCrowd(NavAgent& agent, float dt);

    std::unique_ptr<NavWorld> world_;
    // What world_ was built from.
    std::vector<NavGroundDisc> builtDiscs_;
    std::vector<NavGroundBox> builtBoxes_;
    NavBuildSettings builtSettings_;
    std::vector<Handle<NavAgent>> agents_;          ///< registered, in the order they went live
    std::vector<Handle<NavObstacle>> obstacles_;    ///< registered; each knows its index
    std::vector<Handle<NavObstacle>> pendingAdds_;  ///< registered but not yet carved
    std::vector<std::uint32_t> pendingRemoves_;     ///< carved references to clear
    std::size_t waitingForRoom_ = 0;  ///< pending adds the full cache refused; retried once room is freed
    double pendingAge_ = 0.0;         ///< seconds the oldest switch not yet carved has waited
};

}  // namespace engine
