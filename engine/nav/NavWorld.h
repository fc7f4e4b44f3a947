#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "engine/core/Math.h"
#include "engine/nav/NavTypes.h"

class rcContext;

namespace engine {

// The Detour objects behind one NavSurface: the tiled mesh, the tile cache that rebuilds tiles
// around obstacles, the crowd and a query for the surface's own questions. Built whole; a new
// ground means a new NavWorld.
class NavWorld {
public:
    // Null when the shapes hold no walkable ground.
    static std::unique_ptr<NavWorld> Build(const NavBuildSettings& settings,
                                           std::span<const NavGroundDisc> discs,
                                           std::span<const NavGroundBox> boxes);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Carves the obstacles and rebuilds the tiles under them before returning. `refs` receives
    // each obstacle's reference, 0 where the cache is full. Obstacles are handed to the cache
    // tile by tile, so that a batch rebuilds few tiles.
    void AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs);
    void RemoveObstacles(std::span<const std::uint32_t> refs);

    dtCrowd& crowd() { return *crowd_; }
    const dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }
    const NavBuildSettings& settings() const { return settings_; }

private:
    NavWorld() = default;
    bool Init(const NavBuildSettings& settings, std::span<const NavGroundDisc> discs,
              std::span<const NavGroundBox> boxes);
    struct Ground;
    struct CacheParts;
    struct TileGrid;

    // The build, step by step: the cache that holds the tiles, the mesh they are built into, each
    // tile's layers rasterised from the ground, then the crowd and the query over the mesh.
    bool InitTileCache(const TileGrid& grid, const Ground& ground);
    bool InitNavMesh(const TileGrid& grid, const Ground& ground);
    bool RasteriseTile(rcContext& context, const TileGrid& grid, const Ground& ground, int tx, int tz);
    bool InitCrowd();
    // Takes requests already queued to the cache through to rebuilt tiles.
    void Settle();
    // The tiles an obstacle's bounds touch, to keep a batch within what the cache can update.
    int TouchedTiles(const float* bmin, const float* bmax, dtCompressedTileRef* tiles, int capacity);

    NavBuildSettings settings_;
    std::unique_ptr<CacheParts> parts_;  ///< allocator, compressor and mesh process the cache calls
    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

}  // namespace engine
