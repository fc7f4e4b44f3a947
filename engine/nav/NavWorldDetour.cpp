/*
 * Builds and runs a walkable mesh on Recast and Detour. Build turns the ground shapes into one
 * triangle mesh, cuts it into tiles, compresses each tile's layers into a tile cache and has the
 * cache build the mesh tiles that the crowd and the queries read. Obstacles go to the cache in
 * batches, each settled into rebuilt tiles before the next one starts. Calls that change an agent
 * end by copying its state into bodies_, which Body reads without asking the crowd. Queries first
 * snap their starting point to the mesh and give up when no polygon is near.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "engine/nav/NavGround.h"

namespace engine {

namespace {

// Must not be zero: Detour's default filter accepts a polygon only when at least one of its flags
// is set, so a polygon left at 0 is never walked.
constexpr unsigned short kWalkFlag = 1;
constexpr int kLayersPerTile = 4;   ///< flat grounds have one; stacked boxes a few more
constexpr int kMaxCacheBatch = 64;  ///< what the cache queues and updates between two settles
// Size of the node pool a path search draws on. A search that runs out before the end yields a
// partial path, which FindPath reports as not complete.
constexpr int kQueryNodes = 4096;

// A tile's layer is three grids of bytes (heights, areas, connections) over flat ground: long
// runs of one value. Stored as runs and literals, a large world's tiles take a tenth of their
// size, and unpacking one when an obstacle switches costs less than rebuilding it does.
// Each block opens with a control byte c: c < 128 is c + 1 literal bytes; c >= 128 is one byte
// repeated c - 126 times (2 to 129).
struct RunCompressor final : dtTileCacheCompressor {
    static constexpr int kMaxLiterals = 128;
    static constexpr int kMaxRun = 129;

    // Worst case, one control byte for every started block of 128 literals: 300 bytes need at most
    // 300 + 3. Runs cannot exceed this, since a run of three or more bytes takes two and so pays
    // for the control byte of the literals before it.
    int maxCompressedSize(const int bufferSize) override {
        return bufferSize + (bufferSize + kMaxLiterals - 1) / kMaxLiterals;
    }
    // Scans for runs of three or more equal bytes and leaves everything between them pending as
    // literals, which are written just before the next run or at the end. Fails when the output
    // would pass maxCompressedSize, and then compressedSize is not set.
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        int out = 0;
        int literalStart = 0;  // the literals not yet written run from here to `at`
        // Writes the pending bytes up to `end` in blocks of at most 128, so 300 literals become
        // blocks of 128, 128 and 44. With nothing pending it writes nothing and succeeds.
        const auto flushLiterals = [&](int end) {
            while (literalStart < end) {
                const int count = std::min(end - literalStart, kMaxLiterals);
                if (out + 1 + count > maxCompressedSize)
                    return false;
                compressed[out++] = static_cast<unsigned char>(count - 1);
                std::memcpy(compressed + out, buffer + literalStart, static_cast<std::size_t>(count));
                out += count;
                literalStart += count;
            }
            return true;
        };
        int at = 0;
        while (at < bufferSize) {
            // A run stops at 129 because 129 + 126 = 255 is the highest control byte. 200 equal
            // bytes become runs of 129 and 71, four bytes in all.
            int run = 1;
            while (at + run < bufferSize && run < kMaxRun && buffer[at + run] == buffer[at])
                ++run;
            // A pair of equal bytes costs as much as a run as it does among literals.
            if (run < 3) {
                // literalStart stays where it is, so the skipped bytes join the pending literals.
                at += run;
                continue;
            }
            if (!flushLiterals(at) || out + 2 > maxCompressedSize)
                return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            compressed[out++] = static_cast<unsigned char>(run + 126);
            compressed[out++] = buffer[at];
            at += run;
            literalStart = at;
        }
        if (!flushLiterals(bufferSize))
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        *compressedSize = out;
        return DT_SUCCESS;
    }
    // Mirrors compress: the split between literals and runs must stay the same in both, or stored
    // tiles unpack wrongly. Both sizes are checked before a block is copied, so a block cut short
    // or too large for the buffer fails without reading or writing past either end.
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        int in = 0;
        int out = 0;
        while (in < compressedSize) {
            const int control = compressed[in++];
            if (control < kMaxLiterals) {
                const int count = control + 1;
                if (in + count > compressedSize || out + count > maxBufferSize)
                    return DT_FAILURE | DT_BUFFER_TOO_SMALL;
                std::memcpy(buffer + out, compressed + in, static_cast<std::size_t>(count));
                in += count;
                out += count;
            } else {
                // Control 129 means three copies, the shortest run compress writes, and 255 means
                // 129 copies.
                const int count = control - 126;
                if (in >= compressedSize || out + count > maxBufferSize)
                    return DT_FAILURE | DT_BUFFER_TOO_SMALL;
                std::memset(buffer + out, compressed[in++], static_cast<std::size_t>(count));
                out += count;
            }
        }
        *bufferSize = out;
        return DT_SUCCESS;
    }
};

// Every walkable polygon can be walked; the default query filter then accepts it.
struct WalkableFlags final : dtTileCacheMeshProcess {
    // The cache calls this for each mesh tile it builds, the first time and after every obstacle
    // change, so flags set on the mesh by other means would be lost with a rebuild.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
        }
    }
};

// Smallest power of two not below v: 400 gives 512, and 1 or less gives 1. v must not pass 2^30,
// the largest power an int can hold.
int NextPow2(int v) {
    int p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Exact only for a power of two, which is why callers pass it through NextPow2 first: 512 gives 9,
// 1 gives 0.
int Log2(int pow2) {
    int bits = 0;
    while ((1 << bits) < pow2)
        ++bits;
    return bits;
}

// The tile cache keeps pointers to these three and calls them on later rebuilds, so they must stay
// in place and outlive it.
struct CacheParts {
    dtTileCacheAlloc alloc;
    RunCompressor compressor;
    WalkableFlags meshProcess;
};

// The grid every tile of one build shares: Recast's cells, the tiles they group into and the
// agent's size in cells.
struct TileGrid {
    float cs = 0;         ///< cell size, metres [> 0]
    float ch = 0;         ///< cell height, metres [> 0]
    int tileSize = 0;     ///< cells along a tile's side [16, 256]
    float tileWorld = 0;  ///< metres along a tile's side
    int tilesX = 0;
    int tilesZ = 0;
    int walkableHeight = 0;  ///< cells
    int walkableClimb = 0;   ///< cells
    int walkableRadius = 0;  ///< cells
    int borderSize = 0;      ///< cells a tile reaches into its neighbours, so edges agree

    // Works out the shared grid from the ground's bounds. With the default settings a tile is 32 *
    // 0.3 = 9.6 metres wide, the agent is 10 cells high, climbs 2 and has a radius of 2, and the
    // border is 5 cells.
    TileGrid(const NavBuildSettings& settings, const NavGroundMesh& ground) {
        cs = settings.cellSize;
        ch = settings.cellHeight;
        tileSize = std::clamp(settings.tileSize, 16, 256);
        tileWorld = static_cast<float>(tileSize) * cs;
        int gridWidth = 0;
        int gridHeight = 0;
        rcCalcGridSize(&ground.bmin.x, &ground.bmax.x, cs, &gridWidth, &gridHeight);
        // Rounds up so that a partly covered last tile still counts: 1000 cells at 32 to a tile
        // give 32 tiles, not 31.
        tilesX = (gridWidth + tileSize - 1) / tileSize;
        tilesZ = (gridHeight + tileSize - 1) / tileSize;
        // Height and radius round up and climb rounds down, so the mesh does not promise more than
        // the agent can do: at 0.2 metre cells a climb of 0.5 becomes 2 cells, or 0.4 metres.
        walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
        walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
        walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
        // Erosion eats inwards from the rim of the rasterised area by the agent radius. A border
        // wider than that keeps the loss outside the tile proper, so neighbouring tiles still meet
        // without a gap.
        borderSize = walkableRadius + 3;
    }
};

// Recast's working sets for one tile, freed however the tile's build ends.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetFree {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, HeightfieldFree>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, CompactHeightfieldFree>;
using LayerSet = std::unique_ptr<rcHeightfieldLayerSet, LayerSetFree>;

// Describes one layer for the cache. Detour names the second tile axis y, which is the world's z
// here, so tz goes into ty; tlayer tells apart layers stacked at the same tile.
dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& layer, int tx, int tz, int index) {
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = index;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    return header;
}

}  // namespace

// The Detour objects: the tiled mesh, the tile cache that rebuilds tiles around obstacles, the
// crowd and a query for the world's own questions.
struct NavWorld::Backend {
    explicit Backend(const NavBuildSettings& settings) : settings_(settings) {}
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The build, step by step: the cache that holds the tiles, the mesh they are built into, each
    // tile's layers rasterised from the ground, then the crowd and the query over the mesh.
    bool Init(std::span<const NavGroundDisc> discs, std::span<const NavGroundBox> boxes);
    bool InitTileCache(const TileGrid& grid, const NavGroundMesh& ground);
    bool InitNavMesh(const TileGrid& grid, const NavGroundMesh& ground);
    bool RasteriseTile(rcContext& context, const TileGrid& grid, const NavGroundMesh& ground, int tx, int tz);
    bool InitCrowd();

    void AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs);
    void RemoveObstacles(std::span<const std::uint32_t> refs);
    // Takes requests already queued to the cache through to rebuilt tiles.
    void Settle();
    // The tiles an obstacle's bounds touch, to keep a batch within what the cache can update.
    int TouchedTiles(const float* bmin, const float* bmax, dtCompressedTileRef* tiles, int capacity);

    // The polygon nearest `point` within `extents`, and the point on it; 0 when there is none.
    dtPolyRef NearestPoly(const Vec3& point, const Vec3& extents, Vec3& nearest) const;

    const NavBuildSettings settings_;
    CacheParts parts_;  ///< allocator, compressor and mesh process the cache calls
    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
};

// The free functions accept null, so this also cleans up after an Init that stopped halfway. The
// query and the crowd point into the mesh and go before it. parts_ is a member and is still alive
// while the cache is freed.
NavWorld::Backend::~Backend() {
    dtFreeNavMeshQuery(query_);
    dtFreeCrowd(crowd_);
    dtFreeTileCache(tileCache_);
    dtFreeNavMesh(navMesh_);
}

bool NavWorld::Backend::Init(std::span<const NavGroundDisc> discs, std::span<const NavGroundBox> boxes) {
    const NavGroundMesh ground = NavGroundMesh::From(settings_, discs, boxes);
    if (ground.empty())
        return false;
    const TileGrid grid(settings_, ground);
    // The cache must come first, because InitNavMesh reads its tile limit to divide the reference
    // bits.
    if (!InitTileCache(grid, ground) || !InitNavMesh(grid, ground))
        return false;

    rcContext context(false);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            if (!RasteriseTile(context, grid, ground, tx, tz))
                return false;
            // The cache can only build from layers it already holds, so this follows RasteriseTile
            // for the same tile. A tile without walkable ground has no layers and adds nothing.
            tileCache_->buildNavMeshTilesAt(tx, tz, navMesh_);
        }
    }
    return InitCrowd();
}

bool NavWorld::Backend::InitTileCache(const TileGrid& grid, const NavGroundMesh& ground) {
    dtTileCacheParams params{};
    rcVcopy(params.orig, &ground.bmin.x);
    params.cs = grid.cs;
    params.ch = grid.ch;
    params.width = grid.tileSize;
    params.height = grid.tileSize;
    // The cache takes these three in metres and converts them itself, unlike the cell counts in
    // TileGrid that Recast needs.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentMaxClimb;
    params.maxSimplificationError = 1.3f;
    // Room for each tile's full share of layers: a ground of 10 by 10 tiles reserves 400.
    // RasteriseTile stops at the same number per tile, so the two must change together.
    params.maxTiles = grid.tilesX * grid.tilesZ * kLayersPerTile;
    params.maxObstacles = std::max(1, settings_.maxObstacles);
    tileCache_ = dtAllocTileCache();
    return tileCache_ &&
           dtStatusSucceed(tileCache_->init(&params, &parts_.alloc, &parts_.compressor, &parts_.meshProcess));
}

bool NavWorld::Backend::InitNavMesh(const TileGrid& grid, const NavGroundMesh& ground) {
    // 32-bit references: the bits left after the tiles' count the polygons of a tile.
    const int tileBits = std::min(Log2(NextPow2(tileCache_->getParams()->maxTiles)), 14);
    dtNavMeshParams params{};
    // The mesh and the cache must share origin and tile size, or a rebuilt tile would land beside
    // its place.
    rcVcopy(params.orig, &ground.bmin.x);
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = 1 << tileBits;
    // Detour wants at least 10 of the 32 bits for the salt that exposes stale references, which
    // leaves 22 for tiles and polygons. 400 tiles round up to 512 and take 9 bits, so 13 remain,
    // or 8192 polygons a tile. The cap of 14 tile bits keeps at least 8 bits, or 256 polygons.
    params.maxPolys = 1 << (22 - tileBits);
    navMesh_ = dtAllocNavMesh();
    return navMesh_ && dtStatusSucceed(navMesh_->init(&params));
}

// Runs Recast's pipeline for one tile: triangles to solid spans, spans filtered, open space
// compacted, eroded by the agent radius, then split into flat layers that go compressed into the
// cache. Obstacles play no part here; the cache marks them later on the unpacked layers.
bool NavWorld::Backend::RasteriseTile(rcContext& context, const TileGrid& grid, const NavGroundMesh& ground,
                                      int tx, int tz) {
    rcConfig config{};
    config.cs = grid.cs;
    config.ch = grid.ch;
    config.walkableSlopeAngle = settings_.agentMaxSlope;
    config.walkableHeight = grid.walkableHeight;
    config.walkableClimb = grid.walkableClimb;
    config.walkableRadius = grid.walkableRadius;
    config.tileSize = grid.tileSize;
    config.borderSize = grid.borderSize;
    config.width = grid.tileSize + 2 * grid.borderSize;
    config.height = grid.tileSize + 2 * grid.borderSize;
    const float border = static_cast<float>(grid.borderSize) * grid.cs;
    // Each tile is widened by the border on all four sides. With the defaults the border is 1.5
    // metres, so tile 1 spans 9.6 to 19.2 metres from the ground's corner but is rasterised from
    // 8.1 to 20.7.
    config.bmin[0] = ground.bmin.x + static_cast<float>(tx) * grid.tileWorld - border;
    config.bmin[1] = ground.bmin.y;
    config.bmin[2] = ground.bmin.z + static_cast<float>(tz) * grid.tileWorld - border;
    config.bmax[0] = ground.bmin.x + static_cast<float>(tx + 1) * grid.tileWorld + border;
    config.bmax[1] = ground.bmax.y;
    config.bmax[2] = ground.bmin.z + static_cast<float>(tz + 1) * grid.tileWorld + border;

    const Heightfield solid(rcAllocHeightfield());
    const CompactHeightfield compact(rcAllocCompactHeightfield());
    const LayerSet layers(rcAllocHeightfieldLayerSet());
    if (!solid || !compact || !layers ||
        !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, grid.cs,
                             grid.ch))
        return false;
    // Zero is Recast's null area. The marking call only touches triangles within the slope limit,
    // so steeper ones keep the zero and count as unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ground.triangleCount()), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, ground.verts.data(), ground.vertexCount(),
                            ground.tris.data(), ground.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&context, ground.verts.data(), ground.vertexCount(), ground.tris.data(),
                              areas.data(), ground.triangleCount(), *solid, config.walkableClimb))
        return false;
    // This filter makes spans walkable again when they are a low step above walkable ground, while
    // the next two take walkability away at ledges and under low ceilings. It has to run first, or
    // it would undo what the ledge filter decided.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
    // The order is fixed by the data: erosion needs the compact field's neighbour links, and the
    // layers must be cut from the eroded areas. The last call also crops the border off.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildHeightfieldLayers(&context, *compact, config.borderSize, config.walkableHeight, *layers))
        return false;

    for (int i = 0; i < layers->nlayers && i < kLayersPerTile; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header = LayerHeader(layer, tx, tz, i);
        unsigned char* built = nullptr;
        int dataSize = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&parts_.compressor, &header, layer.heights, layer.areas,
                                                 layer.cons, &built, &dataSize)))
            return false;
        // The builder leaves room for data that does not pack at all; the cache keeps only what
        // was written.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(dataSize), DT_ALLOC_PERM));
        if (data)
            std::memcpy(data, built, static_cast<std::size_t>(dataSize));
        dtFree(built);
        // With DT_COMPRESSEDTILE_FREE_DATA the cache owns the block once addTile succeeds and
        // releases it with dtFree, hence dtAlloc above. After a failure the block is still ours to
        // free.
        if (!data ||
            dtStatusFailed(tileCache_->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// Runs after the mesh exists, since both the query and the crowd keep a pointer to it. The world's
// query is separate from the one the crowd uses for itself.
bool NavWorld::Backend::InitCrowd() {
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(navMesh_, kQueryNodes)))
        return false;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(std::max(1, settings_.maxAgents), settings_.maxAgentRadius, navMesh_))
        return false;
    // One avoidance setting for everyone, lighter than Detour's default: villagers meet in the
    // open, rarely in crowds.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    // Only these four values differ from the crowd's own profile, which was copied first to keep
    // the rest. CrowdParams leaves the avoidance type at zero, so each agent picks up profile 0.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    return true;
}

// Each layer of a tile counts as a tile of its own, as it does in the cache's update list. The
// count stops at `capacity`.
int NavWorld::Backend::TouchedTiles(const float* bmin, const float* bmax, dtCompressedTileRef* tiles,
                                    int capacity) {
    int count = 0;
    tileCache_->queryTiles(bmin, bmax, tiles, &count, capacity);
    return count;
}

// An update call rebuilds at most one tile, so it is repeated until the cache reports nothing
// queued. The time step plays no part in the cache's work and is passed as zero. A failed update
// ends the loop.
void NavWorld::Backend::Settle() {
    bool upToDate = false;
    while (!upToDate) {
        if (dtStatusFailed(tileCache_->update(0.0f, navMesh_, &upToDate)))
            break;
    }
}

// The cache silently drops tiles beyond the 64 it can update at once, leaving obstacles half
// carved, so a batch is cut before its requests or its touched tiles pass that.
namespace {

// Tracks what has been queued since the last Settle: the number of requests and the distinct tiles
// they touch. The caller asks Fits, settles and clears if it says no, queues the request and then
// calls Add.
class TileBatch {
public:
    bool Fits(const dtCompressedTileRef* tiles, int count) const {
        if (requests_ + 1 > kMaxCacheBatch)
            return false;
        // Only tiles not yet in the batch count, since a tile is rebuilt once however many
        // obstacles share it. With 60 tiles held, an obstacle touching 6 of which 2 are held makes
        // 64 and fits; one held would make 65 and not fit.
        int fresh = 0;
        for (int i = 0; i < count; ++i)
            fresh += Holds(tiles[i]) ? 0 : 1;
        return static_cast<int>(tiles_.size()) + fresh <= kMaxCacheBatch;
    }
    void Add(const dtCompressedTileRef* tiles, int count) {
        ++requests_;
        for (int i = 0; i < count; ++i) {
            if (!Holds(tiles[i]))
                tiles_.push_back(tiles[i]);
        }
    }
    bool empty() const { return requests_ == 0; }
    void Clear() {
        requests_ = 0;
        tiles_.clear();
    }

private:
    // A linear search is enough for a list that Fits keeps to 64 entries.
    bool Holds(dtCompressedTileRef tile) const {
        return std::find(tiles_.begin(), tiles_.end(), tile) != tiles_.end();
    }

    int requests_ = 0;
    std::vector<dtCompressedTileRef> tiles_;
};

// Less than kMaxCacheBatch, so one obstacle always fits a cleared batch and the callers need not
// ask Fits a second time.
constexpr int kMaxTouched = 32;

}  // namespace

// Queues the carves in tile order and settles whenever the next one would overfill the batch, then
// once more for the remainder, so the mesh is up to date on return. `refs` must be at least as
// long as `carves`, as it is written by the carve's index.
void NavWorld::Backend::AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs) {
    // Tile order keeps neighbours in one batch, so each tile is rebuilt about once.
    const float tileWorld = static_cast<float>(std::clamp(settings_.tileSize, 16, 256)) * settings_.cellSize;
    const float* origin = tileCache_->getParams()->orig;
    auto tileKey = [&](const NavCarve& carve) {
        const auto tx = static_cast<long>(std::floor((carve.centre.x - origin[0]) / tileWorld));
        const auto tz = static_cast<long>(std::floor((carve.centre.z - origin[2]) / tileWorld));
        // Sorts by row, then by column within the row. With 9.6 metre tiles, a carve 20 metres
        // along x and 10 along z from the origin lies in tile (2, 1) and gets 65536 + 2 = 65538.
        return tz * 65536 + tx;
    };
    std::vector<std::size_t> order(carves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return tileKey(carves[a]) < tileKey(carves[b]); });

    TileBatch batch;
    dtCompressedTileRef touched[kMaxTouched];
    for (const std::size_t index : order) {
        // The layers were eroded by the agent radius before any obstacle was known, and the cache
        // does not erode again around what it marks. The radius therefore has to enter through the
        // carve itself, and the bounds are taken from the result.
        const NavCarve carve = InflatedCarve(carves[index], settings_.agentRadius);
        Vec3 bmin(0.0f);
        Vec3 bmax(0.0f);
        CarveBounds(carve, bmin, bmax);
        const int count = TouchedTiles(&bmin.x, &bmax.x, touched, kMaxTouched);
        if (!batch.Fits(touched, count)) {
            Settle();
            batch.Clear();
        }
        dtObstacleRef ref = 0;
        const float centre[3] = {carve.centre.x, carve.centre.y, carve.centre.z};
        dtStatus status;
        if (carve.cylinder) {
            // Detour wants a cylinder's base point and full height, so a half height of 0.9 goes
            // in as 1.8. A box is given by its centre and half extents as they are.
            status = tileCache_->addObstacle(centre, carve.halfExtents.x, 2 * carve.halfExtents.y, &ref);
        } else {
            const float half[3] = {carve.halfExtents.x, carve.halfExtents.y, carve.halfExtents.z};
            status = tileCache_->addBoxObstacle(centre, half, carve.yawRadians, &ref);
        }
        // Written by the original index, not the sorted position, so references line up with the
        // caller's carves. A refused obstacle gets 0 and does not count towards the batch.
        refs[index] = dtStatusSucceed(status) ? ref : 0;
        if (dtStatusSucceed(status))
            batch.Add(touched, count);
    }
    if (!batch.empty())
        Settle();
}

// Batches like AddObstacles but in the order given, without sorting, so references of neighbouring
// obstacles passed together rebuild fewer tiles.
void NavWorld::Backend::RemoveObstacles(std::span<const std::uint32_t> refs) {
    TileBatch batch;
    for (const std::uint32_t ref : refs) {
        // Null for 0 and for a reference whose obstacle is already gone, so the zeros AddObstacles
        // hands out can be passed back and are skipped.
        const dtTileCacheObstacle* obstacle = tileCache_->getObstacleByRef(ref);
        if (!obstacle)
            continue;
        float bmin[3], bmax[3];
        // The bounds must be read while the obstacle is still held, to know which tiles its
        // removal will rebuild.
        tileCache_->getObstacleBounds(obstacle, bmin, bmax);
        dtCompressedTileRef touched[kMaxTouched];
        const int count = TouchedTiles(bmin, bmax, touched, kMaxTouched);
        if (!batch.Fits(touched, count)) {
            Settle();
            batch.Clear();
        }
        if (dtStatusSucceed(tileCache_->removeObstacle(ref)))
            batch.Add(touched, count);
    }
    if (!batch.empty())
        Settle();
}

// --- crowd ---------------------------------------------------------------------------------------

namespace {

// Buffer limits for the queries. A polygon path longer than this is cut, which FindPath notices
// because its last polygon is then not the end's.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 512;
constexpr int kMaxRemainingCorners = 256;

// Detour takes points as three floats in a row; this relies on Vec3 storing x, y and z next to
// each other.
const float* Raw(const Vec3& v) {
    return &v.x;
}
Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

// Translates the settings and raises bad values to the least the crowd can work with: radius and
// height to 0.01, acceleration and speed to 0. Fields not named here stay zero.
dtCrowdAgentParams CrowdParams(const NavAgentParams& agent) {
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius, 0.01f);
    params.height = std::max(agent.height, 0.01f);
    params.maxAcceleration = std::max(agent.maxAcceleration, 0.0f);
    params.maxSpeed = std::max(agent.maxSpeed, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 looks for neighbours within 6 metres and
    // straightens its path up to 15 metres ahead.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    // Has an effect only when DT_CROWD_SEPARATION is set below, so it is harmless for agents that
    // do not avoid others.
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         (agent.avoid ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
    return params;
}

// Spelled out case by case so that NavTargetState does not depend on Detour's numbering. Detour's
// own "none" falls to the default, like any value not listed.
NavTargetState TargetState(unsigned char state) {
    switch (state) {
        case DT_CROWDAGENT_TARGET_FAILED:
            return NavTargetState::kFailed;
        case DT_CROWDAGENT_TARGET_VALID:
            return NavTargetState::kValid;
        case DT_CROWDAGENT_TARGET_REQUESTING:
            return NavTargetState::kRequesting;
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
            return NavTargetState::kWaitingForQueue;
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return NavTargetState::kWaitingForPath;
        case DT_CROWDAGENT_TARGET_VELOCITY:
            return NavTargetState::kVelocity;
        default:
            return NavTargetState::kNone;
    }
}

// Length of the corners the crowd steers by, from the agent; exact when the last one is the end.
float CornerDistance(const dtCrowdAgent& agent) {
    // Chains the legs from the agent through each corner, stored as x, y, z triples. From (0, 0,
    // 0) through (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7. The crowd keeps only the next few
    // corners, so on a long way this falls short of the whole distance.
    float total = 0.0f;
    const float* from = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        total += dtVdist(from, &agent.cornerVerts[i * 3]);
        from = &agent.cornerVerts[i * 3];
    }
    return total;
}

// Having no corners counts as reaching the end, matching NavBody's default; the check comes first
// and keeps the index from going to -1.
bool CornersReachEnd(const dtCrowdAgent& agent) {
    return agent.ncorners == 0 || (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace

// The status can be ignored because `ref` starts at 0 and stays so when nothing is found.
// `nearest` is only meaningful with a non-zero result.
dtPolyRef NavWorld::Backend::NearestPoly(const Vec3& point, const Vec3& extents, Vec3& nearest) const {
    dtPolyRef ref = 0;
    query_->findNearestPoly(Raw(point), Raw(extents), &filter_, &ref, &nearest.x);
    return ref;
}

// A full crowd answers -1, which Refresh passes over and the caller receives unchanged.
int NavWorld::AddAgent(const Vec3& position, const NavAgentParams& params) {
    const dtCrowdAgentParams crowdParams = CrowdParams(params);
    const int slot = backend_->crowd_->addAgent(Raw(position), &crowdParams);
    Refresh(slot);
    return slot;
}

// The crowd only marks the slot inactive, and Refresh then resets its body. A later AddAgent may
// hand out the same slot again.
void NavWorld::RemoveAgent(int slot) {
    backend_->crowd_->removeAgent(slot);
    Refresh(slot);
}

// Copies the crowd's state into the slot's body. Each method that changes an agent must end with
// this or RefreshAll, or Body keeps answering with the old state. Slots out of range are ignored.
void NavWorld::Refresh(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= bodies_.size())
        return;
    const dtCrowdAgent& agent = *backend_->crowd_->getAgent(slot);
    NavBody& body = bodies_[static_cast<std::size_t>(slot)];
    if (!agent.active) {
        body = NavBody{};
        return;
    }
    // An agent can be active in the crowd and yet have lost the mesh; its body is then filled in
    // but not valid.
    body.valid = agent.state != DT_CROWDAGENT_STATE_INVALID;
    body.targetState = TargetState(agent.targetState);
    body.position = ToVec3(agent.npos);
    body.velocity = ToVec3(agent.vel);
    body.cornersReachEnd = CornersReachEnd(agent);
    body.cornerDistance = CornerDistance(agent);
    // Read back from the crowd, so these are the values after CrowdParams: a radius given as 0
    // shows here as 0.01.
    body.params.radius = agent.params.radius;
    body.params.height = agent.params.height;
    body.params.maxAcceleration = agent.params.maxAcceleration;
    body.params.maxSpeed = agent.params.maxSpeed;
    body.params.avoid = (agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0;
}

// Inactive slots can be skipped: their bodies are already at the default, from Build or from the
// Refresh in RemoveAgent.
void NavWorld::RefreshAll() {
    for (int slot = 0; slot < static_cast<int>(bodies_.size()); ++slot) {
        if (backend_->crowd_->getAgent(slot)->active)
            Refresh(slot);
    }
}

void NavWorld::UpdateParams(int slot, const NavAgentParams& params) {
    const dtCrowdAgentParams crowdParams = CrowdParams(params);
    backend_->crowd_->updateAgentParameters(slot, &crowdParams);
    Refresh(slot);
}

// Without a polygon near the target the crowd is not asked at all, so an earlier request stays in
// force. On success the caller gets the snapped point, which is where the agent actually heads.
std::optional<Vec3> NavWorld::RequestMove(int slot, const Vec3& target, const Vec3& extents) {
    Vec3 nearest(0.0f);
    const dtPolyRef ref = backend_->NearestPoly(target, extents, nearest);
    const bool requested = ref && backend_->crowd_->requestMoveTarget(slot, ref, &nearest.x);
    Refresh(slot);
    if (!requested)
        return std::nullopt;
    return nearest;
}

void NavWorld::ResetMove(int slot) {
    backend_->crowd_->resetMoveTarget(slot);
    Refresh(slot);
}

// Expects a slot that AddAgent returned. Dropping the target alone would let the agent brake
// within its maximum acceleration, so it would still slide on for a while.
void NavWorld::Halt(int slot) {
    dtCrowd& crowd = *backend_->crowd_;
    crowd.resetMoveTarget(slot);
    dtCrowdAgent& agent = *crowd.getEditableAgent(slot);
    // Clears the actual, the desired and the avoidance-adjusted velocity together, so none of them
    // carries movement into the next step.
    dtVset(agent.vel, 0, 0, 0);
    dtVset(agent.dvel, 0, 0, 0);
    dtVset(agent.nvel, 0, 0, 0);
    Refresh(slot);
}

// The bodies are read after the step, so Body answers with this step's positions until the next
// order or update.
void NavWorld::Update(float dt) {
    backend_->crowd_->update(dt, nullptr);
    RefreshAll();
}

// What is left of the corridor, measured along its straight path.
float NavWorld::RemainingLength(int slot) const {
    const dtPathCorridor& corridor = backend_->crowd_->getAgent(slot)->corridor;
    // A fixed buffer on the stack, so asking for the length allocates nothing.
    float corners[kMaxRemainingCorners * 3];
    int count = 0;
    backend_->query_->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                       corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                       kMaxRemainingCorners);
    // The straight path begins at the agent's own position, so its first leg adds nothing. If no
    // corners were found, the loop is skipped and the result is the direct distance to the target.
    float total = 0.0f;
    const float* from = corridor.getPos();
    for (int i = 0; i < count; ++i) {
        total += dtVdist(from, &corners[i * 3]);
        from = &corners[i * 3];
    }
    // A path with more corners than counted still runs on to its end.
    return total + dtVdist(from, corridor.getTarget());
}

// --- queries -------------------------------------------------------------------------------------

std::optional<Vec3> NavWorld::Nearest(const Vec3& point, const Vec3& extents) const {
    Vec3 nearest(0.0f);
    if (!backend_->NearestPoly(point, extents, nearest))
        return std::nullopt;
    return nearest;
}

// Snaps both ends to the mesh, searches a chain of polygons between them and pulls a straight path
// through it. Gives nullopt when either end has no polygon near or the search fails; an
// unreachable end still gives a path, marked as not complete.
std::optional<NavPath> NavWorld::FindPath(const Vec3& from, const Vec3& to, const Vec3& extents) const {
    const dtNavMeshQuery& query = *backend_->query_;
    Vec3 start(0.0f);
    Vec3 end(0.0f);
    const dtPolyRef startRef = backend_->NearestPoly(from, extents, start);
    const dtPolyRef endRef = backend_->NearestPoly(to, extents, end);
    if (!startRef || !endRef)
        return std::nullopt;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus status = query.findPath(startRef, endRef, &start.x, &end.x, &backend_->filter_,
                                           polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0)
        return std::nullopt;
    NavPath path;
    // Both tests are needed to call a path complete: the chain must end in the target's polygon
    // and Detour must not have flagged it as partial. Otherwise the end is moved, in place, to the
    // point of the last polygon nearest to it, so the corners stop on ground the chain reaches.
    path.complete = polys[polyCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (!path.complete)
        query.closestPointOnPoly(polys[polyCount - 1], &end.x, &end.x, nullptr);

    // Only the corners up to kMaxPathCorners are kept. They include the snapped start, so within a
    // single polygon the path is simply start and end.
    std::vector<float> corners(kMaxPathCorners * 3);
    int cornerCount = 0;
    query.findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                           &cornerCount, kMaxPathCorners);
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec3(&corners[static_cast<std::size_t>(i) * 3]));
    return path;
}

// Only `from` is snapped to the mesh; `to` is used as given and may lie off it, in which case the
// walk stops at the edge in between. Returns true when an edge was met. False covers both a clear
// walk and a start with no polygon near, the latter leaving `hit` at its defaults.
bool NavWorld::Raycast(const Vec3& from, const Vec3& to, const Vec3& extents, NavRaycastHit& hit) const {
    hit = NavRaycastHit{};
    Vec3 start(0.0f);
    const dtPolyRef startRef = backend_->NearestPoly(from, extents, start);
    if (!startRef)
        return false;
    float t = 0.0f;
    Vec3 normal(0.0f);
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    backend_->query_->raycast(startRef, &start.x, Raw(to), &backend_->filter_, &t, &normal.x, polys.data(),
                              &polyCount, kMaxPathPolys);
    const bool blocked = t <= 1.0f;  // Detour answers FLT_MAX when the walk reached `to`
    // t is the fraction of the way covered: from x = 0 to x = 10 with t = 0.4 the walk ends at x =
    // 4. Detour casts in the ground plane only, so the position keeps the start's height and the
    // distance leaves height out.
    const Vec3 end = blocked ? start + (to - start) * t : to;
    hit.position = Vec3(end.x, start.y, end.z);
    hit.normal = blocked ? normal : Vec3(0.0f);
    hit.distance = glm::distance(Vec2(start.x, start.z), Vec2(end.x, end.z));
    return blocked;
}

// --- the world -----------------------------------------------------------------------------------

NavWorld::NavWorld(const NavBuildSettings& settings)
    : settings_(settings), backend_(std::make_unique<Backend>(settings)) {}

// Defaulted here and not in the header, because unique_ptr can only delete Backend where its
// definition is known.
NavWorld::~NavWorld() = default;

// Calls new directly because the constructor is private and out of make_unique's reach. If any
// step of Init fails, the half-built world is destroyed and the caller gets null.
std::unique_ptr<NavWorld> NavWorld::Build(const NavBuildSettings& settings,
                                          std::span<const NavGroundDisc> discs,
                                          std::span<const NavGroundBox> boxes) {
    std::unique_ptr<NavWorld> world(new NavWorld(settings));
    if (!world->backend_->Init(discs, boxes))
        return nullptr;
    // getAgentCount is the crowd's capacity, not the number of active agents, so each slot has its
    // body from the start and the vector never has to grow.
    world->bodies_.resize(static_cast<std::size_t>(world->backend_->crowd_->getAgentCount()));
    return world;
}

void NavWorld::AddObstacles(std::span<const NavCarve> carves, std::span<std::uint32_t> refs) {
    backend_->AddObstacles(carves, refs);
}

void NavWorld::RemoveObstacles(std::span<const std::uint32_t> refs) {
    backend_->RemoveObstacles(refs);
}

}  // namespace engine
