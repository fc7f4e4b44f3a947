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

std::size_t ColliderGrid::BucketOf(int x, int z) const {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(z) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & (buckets_.size() - 1);
}

void ColliderGrid::Insert(std::uint32_t slot, const CellRange& cells) {
    occupied_ = entryCount_ == 0
                    ? cells
                    : CellRange{std::min(occupied_.minX, cells.minX), std::min(occupied_.minZ, cells.minZ),
                                std::max(occupied_.maxX, cells.maxX), std::max(occupied_.maxZ, cells.maxZ)};
    for (int z = cells.minZ; z <= cells.maxZ; ++z) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            buckets_[BucketOf(x, z)].push_back({slot, x, z, cells.minX, cells.minZ});
        }
    }
    entryCount_ += static_cast<std::size_t>(cells.cellCount());
    if (entryCount_ > buckets_.size() * kEntriesPerBucket)
        Grow();
}

void ColliderGrid::Remove(std::uint32_t slot, const CellRange& cells) {
    for (int z = cells.minZ; z <= cells.maxZ; ++z) {
        for (int x = cells.minX; x <= cells.maxX; ++x) {
            std::vector<Entry>& bucket = buckets_[BucketOf(x, z)];
            const auto it = std::find_if(bucket.begin(), bucket.end(), [&](const Entry& entry) {
                return entry.slot == slot && entry.x == x && entry.z == z;
            });
            if (it == bucket.end())
                continue;
            *it = bucket.back();
            bucket.pop_back();
            --entryCount_;
        }
    }
    if (entryCount_ == 0)
        occupied_ = {};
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
