#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::size_t kInitialBuckets = 256;
constexpr std::size_t kEntriesPerBucket = 2;  ///< grow past this load, so a column's bucket stays short
// Columns further out than this are folded onto the edge: far beyond any map, and an int stays safe.
constexpr float kFarthestCell = 1e8f;

}  // namespace

ColliderGrid::ColliderGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 1.0f),
      inverseCellSize_(1.0f / cellSize_),
      buckets_(kInitialBuckets) {}

int ColliderGrid::CellOf(float coordinate) const {
    const float cell = std::floor(coordinate * inverseCellSize_);
    if (!(cell >= -kFarthestCell))
        return static_cast<int>(-kFarthestCell);  // also NaN
    return static_cast<int>(std::min(cell, kFarthestCell));
}

CellRange ColliderGrid::CellsOf(const Aabb& bounds) const {
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

// Neighbours along x land in neighbouring buckets, so a query's row of columns reads adjacent
// bucket headers; the golden-ratio multiplier scatters the rows. Correctness never depends on it:
// entries of other columns sharing a bucket are skipped.
std::size_t ColliderGrid::BucketOf(int x, int z) const {
    const std::uint32_t h = static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(z) * 0x9E3779B1u;
    return h & (buckets_.size() - 1);
}

void ColliderGrid::Insert(std::uint32_t slot, const CellRange& cells, const Aabb& bounds) {
    for (int z = cells.minZ; z <= cells.maxZ; ++z) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            buckets_[BucketOf(x, z)].push_back({bounds, slot, x, z, cells.minX, cells.minZ});
        }
    }
    entryCount_ += static_cast<std::size_t>(cells.cellCount());
    if (entryCount_ > buckets_.size() * kEntriesPerBucket)
        Grow();
}

template <class Fn>
void ColliderGrid::ForEachEntryOf(std::uint32_t slot, const CellRange& cells, Fn&& fn) {
    for (int z = cells.minZ; z <= cells.maxZ; ++z) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            std::vector<Entry>& bucket = buckets_[BucketOf(x, z)];
            const auto it = std::find_if(bucket.begin(), bucket.end(), [&](const Entry& entry) {
                return entry.slot == slot && entry.x == x && entry.z == z;
            });
            if (it != bucket.end())
                fn(bucket, it);
        }
    }
}

void ColliderGrid::Remove(std::uint32_t slot, const CellRange& cells) {
    ForEachEntryOf(slot, cells, [&](std::vector<Entry>& bucket, std::vector<Entry>::iterator entry) {
        *entry = bucket.back();
        bucket.pop_back();
        --entryCount_;
    });
}

void ColliderGrid::Update(std::uint32_t slot, const CellRange& cells, const Aabb& bounds) {
    ForEachEntryOf(slot, cells,
                   [&](std::vector<Entry>&, std::vector<Entry>::iterator entry) { entry->bounds = bounds; });
}

void ColliderGrid::Grow() {
    std::vector<std::vector<Entry>> old(buckets_.size() * 2);
    old.swap(buckets_);
    for (const std::vector<Entry>& bucket : old) {
        for (const Entry& entry : bucket)
            buckets_[BucketOf(entry.x, entry.z)].push_back(entry);
    }
}

}  // namespace engine
