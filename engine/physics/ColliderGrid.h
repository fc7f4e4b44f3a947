#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Inclusive range of grid columns.
struct CellRange {
    int minX = 0;
    int minZ = 0;
    int maxX = -1;
    int maxZ = -1;

    bool empty() const { return minX > maxX || minZ > maxZ; }
    std::int64_t cellCount() const {
        return empty() ? 0 : std::int64_t{maxX - minX + 1} * std::int64_t{maxZ - minZ + 1};
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// A uniform grid of vertical columns over the ground plane, holding collider slots. A village is
// flat, so columns (x, z) are enough, and a ray cast down from the camera crosses few of them.
// Columns are hashed into buckets, so the grid needs no world bounds and empty land costs nothing.
class ColliderGrid {
public:
    explicit ColliderGrid(float cellSize);

    float cellSize() const { return cellSize_; }
    int CellOf(float coordinate) const;
    CellRange CellsOf(const Aabb& bounds) const;
    bool empty() const { return entryCount_ == 0; }

    // A slot is filed under every column of `cells`, with its bounds, so that most candidates are
    // turned away without reading anything else.
    void Insert(std::uint32_t slot, const CellRange& cells, const Aabb& bounds);
    void Remove(std::uint32_t slot, const CellRange& cells);
    // The slot moved within the same columns.
    void Update(std::uint32_t slot, const CellRange& cells, const Aabb& bounds);

    // Calls fn(slot) for the slots in one column. Several columns may share a bucket; entries of
    // the others are skipped here.
    template <class Fn>
    void ForEachInCell(int x, int z, Fn&& fn) const {
        for (const Entry& entry : buckets_[BucketOf(x, z)]) {
            if (entry.x == x && entry.z == z)
                fn(entry.slot);
        }
    }

    // Calls fn(slot) once for each slot whose bounds meet `query`: a slot spanning several
    // columns is reported only in the first column (lowest x, then z) that both share.
    template <class Fn>
    void ForEachOverlapping(const Aabb& query, Fn&& fn) const {
        const CellRange range = CellsOf(query);
        for (int z = range.minZ; z <= range.maxZ; ++z) {
            for (int x = range.minX; x <= range.maxX; ++x) {
                for (const Entry& entry : buckets_[BucketOf(x, z)]) {
                    if (entry.x != x || entry.z != z)
                        continue;
                    if (x != std::max(entry.firstX, range.minX) || z != std::max(entry.firstZ, range.minZ))
                        continue;
                    if (entry.bounds.Overlaps(query))
                        fn(entry.slot);
                }
            }
        }
    }

private:
    struct Entry {
        Aabb bounds;
        std::uint32_t slot;
        int x;  ///< this entry's column
        int z;
        int firstX;  ///< the slot's first column: lets a range visit report it once
        int firstZ;
    };

    template <class Fn>
    void ForEachEntryOf(std::uint32_t slot, const CellRange& cells, Fn&& fn);
    std::size_t BucketOf(int x, int z) const;
    void Grow();

    float cellSize_;  ///< [> 0]
    float inverseCellSize_;
    std::vector<std::vector<Entry>> buckets_;  ///< a power of two of them
    std::size_t entryCount_ = 0;
};

}  // namespace engine
