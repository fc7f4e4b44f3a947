#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A collider over more columns than this (a ground slab, a lake) is not filed in the grid but kept
// on a short list every query checks: filing it would cost a grid entry per column.
constexpr std::int64_t kMaxColumnsPerCollider = 64;

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings), grid_(settings.cellSize) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    const bool regrid = settings.cellSize != settings_.cellSize;
    settings_ = settings;
    if (!regrid)
        return;
    grid_ = ColliderGrid(settings_.cellSize);
    oversized_.clear();
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        if (records_[slot].collider)
            File(slot);
    }
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered())
        return;
    if (collider.rank_ == 0)
        collider.rank_ = nextRank_++;
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Record& record = records_[slot];
    record.collider = &collider;
    record.transform = &collider.transform();
    record.object = &collider.gameObject();
    record.rank = collider.rank_;
    Place(record);
    File(slot);
    collider.slot_ = static_cast<int>(slot);
    ++liveCount_;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered())
        return;
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    Unfile(slot);
    records_[slot] = Record{};
    freeSlots_.push_back(slot);
    collider.slot_ = -1;
    --liveCount_;
    // Last, so that the exit callbacks see a world that no longer holds the collider.
    triggers_.Forget(collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
    if (!collider.registered())
        return;
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    Unfile(slot);
    Place(records_[slot]);
    File(slot);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end())
        bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(bodies_, &body);
}

void PhysicsWorld::Place(Record& record) const {
    record.shape = record.collider->worldShape();
    record.bounds = BoundsOf(record.shape);
    record.trigger = record.collider->isTrigger();
    record.transformVersion = record.transform->version();
}

void PhysicsWorld::File(std::uint32_t slot) {
    Record& record = records_[slot];
    record.cells = grid_.CellsOf(record.bounds);
    record.oversized = record.cells.cellCount() > kMaxColumnsPerCollider;
    if (record.oversized) {
        oversized_.push_back(slot);
    } else {
        grid_.Insert(slot, record.cells);
    }
}

void PhysicsWorld::Unfile(std::uint32_t slot) {
    const Record& record = records_[slot];
    if (record.oversized) {
        std::erase(oversized_, slot);
    } else {
        grid_.Remove(slot, record.cells);
    }
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::Step(double fixedDeltaTime) {
    const auto step = static_cast<float>(fixedDeltaTime);
    for (Rigidbody* body : bodies_)
        body->Integrate(step, *this);
    SyncTransforms();
    FindTriggerPairs(touching_);
    triggers_.Update(touching_);
}

void PhysicsWorld::SyncTransforms() {
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        Record& record = records_[slot];
        if (!record.collider || record.transform->version() == record.transformVersion)
            continue;
        Place(record);
        const CellRange cells = grid_.CellsOf(record.bounds);
        if (!record.oversized && cells == record.cells)
            continue;  // moved within its columns
        Unfile(slot);
        File(slot);
    }
}

void PhysicsWorld::FindTriggerPairs(std::vector<ContactPair>& touching) const {
    touching.clear();
    for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
        const Record& volume = records_[slot];
        if (!volume.collider || !volume.trigger)
            continue;
        ForEachCandidate(volume.bounds, [&](std::uint32_t otherSlot) {
            const Record& other = records_[otherSlot];
            if (other.object == volume.object)
                return;  // an object does not touch itself
            if (other.trigger && other.rank < volume.rank)
                return;  // two volumes: found from the earlier one
            if (!other.bounds.Overlaps(volume.bounds) || !Overlaps(volume.shape, other.shape))
                return;
            if (volume.rank < other.rank) {
                touching.push_back({volume.collider, other.collider, volume.rank, other.rank});
            } else {
                touching.push_back({other.collider, volume.collider, other.rank, volume.rank});
            }
        });
    }
}

// ---- queries ----------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Record& record, LayerMask layerMask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::kExclude && record.trigger)
        return false;
    return (layerMask & LayerBit(record.object->layer())) != 0;
}

template <class Fn>
void PhysicsWorld::ForEachCandidate(const Aabb& bounds, Fn&& fn) const {
    const CellRange range = grid_.CellsOf(bounds);
    if (range.cellCount() > static_cast<std::int64_t>(liveCount_)) {
        // A query wider than the world's population: scanning everyone is cheaper than the columns.
        for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
            if (records_[slot].collider)
                fn(slot);
        }
        return;
    }
    grid_.ForEachInRange(range, fn);
    for (const std::uint32_t slot : oversized_)
        fn(slot);
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask layerMask,
                                        std::span<Collider*> buffer, QueryTriggers triggers) const {
    if (buffer.empty() || !(radius >= 0.0f))
        return 0;
    const WorldShape probe = MakeSphere(centre, radius);
    const Aabb reach = BoundsOf(probe);
    found_.clear();
    ForEachCandidate(reach, [&](std::uint32_t slot) {
        const Record& record = records_[slot];
        if (!record.bounds.Overlaps(reach) || !Accepts(record, layerMask, triggers))
            return;
        if (Overlaps(record.shape, probe))
            found_.emplace_back(record.rank, record.collider);
    });
    const std::size_t count = std::min(found_.size(), buffer.size());
    const auto byRank = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::partial_sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(count), found_.end(),
                      byRank);
    for (std::size_t i = 0; i < count; ++i)
        buffer[i] = found_[i].second;
    return count;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit* hit,
                           QueryTriggers triggers) const {
    const float length = std::sqrt(glm::dot(ray.direction, ray.direction));
    if (!(length > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    const Vec3 direction = ray.direction / length;
    const std::optional<RayHitFound> found =
        CastRay(ray.origin, direction, maxDistance, layerMask, triggers, nullptr);
    if (!found)
        return false;
    if (hit) {
        hit->distance = found->contact.distance;
        hit->point = ray.origin + direction * found->contact.distance;
        hit->normal = found->contact.normal;
        hit->collider = found->record->collider;
    }
    return true;
}

// Walks the columns the ray crosses in order (a 2D digital differential analyser over x and z) and
// stops once the next column starts beyond the nearest hit so far. A collider is filed in every
// column it covers, so a hit found in one column may lie in a later one: the walk goes on until
// it has passed that distance.
std::optional<PhysicsWorld::RayHitFound> PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction,
                                                               float maxDistance, LayerMask layerMask,
                                                               QueryTriggers triggers,
                                                               const GameObject* ignore) const {
    std::optional<RayHitFound> best;
    const auto test = [&](std::uint32_t slot) {
        const Record& record = records_[slot];
        if (record.object == ignore || !Accepts(record, layerMask, triggers))
            return;
        const float reach = best ? best->contact.distance : maxDistance;
        const std::optional<RayContact> contact = IntersectRay(record.shape, origin, direction, reach);
        if (!contact)
            return;
        if (best && contact->distance == reach && record.rank > best->record->rank)
            return;  // a tie: first registered
        best = RayHitFound{*contact, &record};
    };
    for (const std::uint32_t slot : oversized_)
        test(slot);

    const CellRange& area = grid_.occupied();
    if (area.empty())
        return best;
    const float cell = grid_.cellSize();
    float enter = 0.0f;
    float exit = maxDistance;
    for (const int axis : {0, 2}) {
        const float low = static_cast<float>(axis == 0 ? area.minX : area.minZ) * cell;
        const float high = static_cast<float>((axis == 0 ? area.maxX : area.maxZ) + 1) * cell;
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low || origin[axis] > high)
                return best;
            continue;
        }
        float t1 = (low - origin[axis]) / direction[axis];
        float t2 = (high - origin[axis]) / direction[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
    }
    if (enter > exit)
        return best;

    const Vec3 start = origin + direction * enter;
    int x = std::clamp(grid_.CellOf(start.x), area.minX, area.maxX);
    int z = std::clamp(grid_.CellOf(start.z), area.minZ, area.maxZ);
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepZ = direction.z > 0.0f ? 1 : -1;
    const float infinity = std::numeric_limits<float>::infinity();
    const auto firstCrossing = [&](int index, int stepSign, int axis) {
        if (direction[axis] == 0.0f)
            return infinity;
        const float boundary = static_cast<float>(index + (stepSign > 0 ? 1 : 0)) * cell;
        return (boundary - origin[axis]) / direction[axis];
    };
    float nextX = firstCrossing(x, stepX, 0);
    float nextZ = firstCrossing(z, stepZ, 2);
    const float strideX = direction.x != 0.0f ? cell / std::abs(direction.x) : infinity;
    const float strideZ = direction.z != 0.0f ? cell / std::abs(direction.z) : infinity;
    float columnStart = enter;
    while (!best || best->contact.distance >= columnStart) {
        grid_.ForEachInCell(x, z, test);
        const float next = std::min(nextX, nextZ);
        if (std::isinf(next) || next > exit)
            break;
        columnStart = next;
        if (nextX < nextZ) {
            x += stepX;
            nextX += strideX;
        } else {
            z += stepZ;
            nextZ += strideZ;
        }
        if (x < area.minX || x > area.maxX || z < area.minZ || z > area.maxZ)
            break;
    }
    return best;
}

float PhysicsWorld::SupportHeight(const Vec3& from, const GameObject* ignore) const {
    const float plane = settings_.groundHeight;
    if (settings_.groundMask == 0 || from.y <= plane)
        return plane;
    const std::optional<RayHitFound> found = CastRay(from, Vec3(0.0f, -1.0f, 0.0f), from.y - plane,
                                                     settings_.groundMask, QueryTriggers::kExclude, ignore);
    return found ? from.y - found->contact.distance : plane;
}

}  // namespace engine
