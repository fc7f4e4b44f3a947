/*
 * Keeps colliders in numbered slots, answers ray and sphere queries on them, and turns trigger
 * overlaps into a sorted list of pairs. Place copies a collider's state into its record, then File
 * puts the slot in the grid or on the oversized list; queries read those records, not the
 * colliders. Moves only queue slots, and SyncTransforms works the queue off. Place and Unregister
 * also note ranks as changed, which UpdateTriggerPairs consumes once per step to search only
 * around those. A slot index is shared by records_ and watches_ and is reused after a removal,
 * whereas a rank never is.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A collider over more columns than this (a ground slab, a lake) is not filed in the grid but kept
// on a short list every query checks: filing it would cost a grid entry per column.
constexpr std::int64_t kMaxColumnsPerCollider = 64;

Aabb Enclosing(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Orders by first rank, then second: (1,5) comes before (2,3), and (2,3) before (2,4). The merge
// in UpdateTriggerPairs needs both of its inputs in this order.
bool RanksBefore(const ContactPair& a, const ContactPair& b) {
    return a.firstRank != b.firstRank ? a.firstRank < b.firstRank : a.secondRank < b.secondRank;
}

// Ranks identify a pair, not addresses: a rank is given out once, while a new collider may live
// where a destroyed one did.
bool SameRanks(const ContactPair& a, const ContactPair& b) {
    return a.firstRank == b.firstRank && a.secondRank == b.secondRank;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings), grid_(settings.cellSize) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetSettings(const PhysicsSettings& settings) {
    const bool regrid = settings.cellSize != settings_.cellSize;
    settings_ = settings;
    if (!regrid)
        return;
    // The new grid starts without entries, so the oversized list has to be emptied with it; File
    // then decides afresh for each slot, since a collider's column count depends on the cell size.
    // Bounds stay as they were, so no pair needs another look.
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
    // Rank 0 means never registered, which is why nextRank_ starts at 1. A collider that comes
    // back keeps its old rank though it may get another slot.
    if (collider.rank_ == 0)
        collider.rank_ = nextRank_++;
    std::uint32_t slot;
    // Both vectors grow together, so one index fits both.
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        watches_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    records_[slot].collider = &collider;
    records_[slot].rank = collider.rank_;
    watches_[slot].object = &collider.gameObject();
    // The order matters: Place reads the collider and object set above, File needs the bounds
    // Place computes, and the trigger flag tested below is also Place's result.
    Chain(slot);
    Place(slot);
    File(slot);
    if (records_[slot].trigger)
        volumes_.push_back(slot);
    collider.slot_ = static_cast<int>(slot);
    ++liveCount_;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered())
        return;
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    // The slot is neither freed nor unfiled here, so it is not handed out again; clearing the
    // layer bit is what hides it from queries.
    if (closing_) {
        records_[slot].layerBit = 0;  // no mask accepts it
        collider.slot_ = -1;
        --liveCount_;
        triggers_.Forget(collider);
        return;
    }
    // The rank must be read before the record is reset. No slot is noted, because a departed
    // collider has pairs to drop but none to find.
    NoteChanged(records_[slot].rank);
    contactsForgotten_ = true;
    // Needs the record's cells and oversized flag, so it has to precede the reset below.
    Unfile(slot);
    if (records_[slot].trigger)
        std::erase(volumes_, slot);
    Unchain(slot);
    // A freed slot left on the moved list would make the next sync call Place on a null collider.
    if (watches_[slot].moved)
        std::erase(moved_, slot);
    records_[slot] = Record{};
    watches_[slot] = Watch{};
    freeSlots_.push_back(slot);
    collider.slot_ = -1;
    --liveCount_;
    // Last, so that the exit callbacks see a world that no longer holds the collider.
    triggers_.Forget(collider);
}

// Re-reads a live collider at once instead of queueing it. The old trigger flag is saved first
// because Place overwrites it, and the slot changes lists only if the flag flipped.
void PhysicsWorld::Refresh(Collider& collider) {
    if (!collider.registered())
        return;
    const auto slot = static_cast<std::uint32_t>(collider.slot_);
    const bool wasTrigger = records_[slot].trigger;
    Unfile(slot);
    Place(slot);
    File(slot);
    if (records_[slot].trigger == wasTrigger)
        return;
    if (wasTrigger) {
        std::erase(volumes_, slot);
    } else {
        volumes_.push_back(slot);
    }
}

// The search keeps a body that registers twice from being integrated twice per step.
void PhysicsWorld::Register(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end())
        bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(bodies_, &body);
}

// Refreshes everything in the record except its cells and oversized flag, which still describe
// where the slot is filed. Callers rely on that to find the old entries, and must bring the grid
// up to date afterwards.
void PhysicsWorld::Place(std::uint32_t slot) {
    Record& record = records_[slot];
    Watch& watch = watches_[slot];
    record.shape = record.collider->worldShape();
    record.bounds = BoundsOf(record.shape);
    record.trigger = record.collider->isTrigger();
    record.layerBit = LayerBit(watch.object->layer());
    NoteChanged(record.rank);
    changedSlots_.push_back(slot);
}

// Stores the columns it used, so that Unfile can later remove exactly those. A collider over 8 by
// 8 columns (64) still goes into the grid; one over 9 by 8 (72) goes on the oversized list.
void PhysicsWorld::File(std::uint32_t slot) {
    Record& record = records_[slot];
    record.cells = grid_.CellsOf(record.bounds);
    record.oversized = record.cells.cellCount() > kMaxColumnsPerCollider;
    if (record.oversized) {
        oversized_.push_back(slot);
        return;
    }
    // Must be worked out before the insert, while an empty grid can still be recognised: the reach
    // then restarts from this box. Otherwise it only grows, as Unfile does not shrink it.
    filedReach_ = grid_.empty() ? record.bounds : Enclosing(filedReach_, record.bounds);
    grid_.Insert(slot, record.cells, record.bounds);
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
    // Bodies move before the sync, so each one probes for support against colliders as the
    // previous sync left them, including those of bodies moved earlier in this loop.
    for (Rigidbody* body : bodies_)
        body->Integrate(step, *this);
    SyncTransforms();
    if (!UpdateTriggerPairs())
        return;  // the same pairs touch: nobody enters or leaves
    // The contacts get a copy, because pairs_ has to stay as the sorted baseline the next step
    // compares with.
    touching_ = pairs_;
    triggers_.Update(touching_);
}

// Only queues the slots, so ten moves before a sync cost one placement. The moved flag keeps a
// slot from being queued twice, and a negative first slot means there is nothing to do.
void PhysicsWorld::NoteMoved(int firstSlot) {
    for (int slot = firstSlot; slot >= 0; slot = watches_[static_cast<std::uint32_t>(slot)].nextOnObject) {
        Watch& watch = watches_[static_cast<std::uint32_t>(slot)];
        if (watch.moved)
            continue;
        watch.moved = true;
        moved_.push_back(static_cast<std::uint32_t>(slot));
    }
}

void PhysicsWorld::SyncTransforms() {
    for (const std::uint32_t slot : moved_) {
        watches_[slot].moved = false;
        Sync(slot);
    }
    moved_.clear();
}

void PhysicsWorld::Sync(std::uint32_t slot) {
    Record& record = records_[slot];
    Place(slot);
    // Place has left record.cells at the old columns, so this compares old with new. With cells of
    // 4, a box moving from x 1..2 to 2..3 stays in column 0 and is updated in place; moving to
    // 3..5 it reaches column 1 and is filed again.
    if (!record.oversized && grid_.CellsOf(record.bounds) == record.cells) {
        // The box may have moved past the old reach without changing columns; rays are clipped to
        // the reach and would miss it there.
        filedReach_ = Enclosing(filedReach_, record.bounds);
        grid_.Update(slot, record.cells, record.bounds);
        return;
    }
    Unfile(slot);
    File(slot);
}

// Each object keeps the head of a chain through the records of its colliders, so that a move
// finds them without a search; objects hold one or two colliders.
void PhysicsWorld::Chain(std::uint32_t slot) {
    Watch& watch = watches_[slot];
    watch.nextOnObject = watch.object->colliderSlots_;
    watch.object->colliderSlots_ = static_cast<int>(slot);
}

// Follows the links themselves rather than the slots, so the head on the object and a link inside
// the chain are rewritten alike. Removing 4 from 7, 4, 2 makes the link of 7 point to 2; a slot
// that is not found changes nothing.
void PhysicsWorld::Unchain(std::uint32_t slot) {
    Watch& watch = watches_[slot];
    int* link = &watch.object->colliderSlots_;
    while (*link >= 0 && *link != static_cast<int>(slot))
        link = &watches_[static_cast<std::uint32_t>(*link)].nextOnObject;
    if (*link == static_cast<int>(slot))
        *link = watch.nextOnObject;
    watch.nextOnObject = -1;
}

bool PhysicsWorld::UpdateTriggerPairs() {
    if (changedRanks_.empty())
        return false;
    // Sorted for the binary search in `changed`; repeats come from colliders placed more than once
    // since the last step.
    std::sort(changedRanks_.begin(), changedRanks_.end());
    changedRanks_.erase(std::unique(changedRanks_.begin(), changedRanks_.end()), changedRanks_.end());
    std::sort(changedSlots_.begin(), changedSlots_.end());
    changedSlots_.erase(std::unique(changedSlots_.begin(), changedSlots_.end()), changedSlots_.end());
    const auto changed = [this](std::uint64_t rank) {
        return std::binary_search(changedRanks_.begin(), changedRanks_.end(), rank);
    };
    // The pairs of colliders that changed are found again; those of the others still hold.
    foundPairs_.clear();
    for (const std::uint32_t slot : changedSlots_) {
        // The slot may have been freed after it was noted.
        if (records_[slot].collider)
            FindPairsOf(slot, foundPairs_);
    }
    // When both colliders of a pair changed, the pair was found from each side, so one copy is
    // removed.
    std::sort(foundPairs_.begin(), foundPairs_.end(), RanksBefore);
    foundPairs_.erase(std::unique(foundPairs_.begin(), foundPairs_.end(), SameRanks), foundPairs_.end());
    touching_.clear();
    droppedPairs_.clear();
    // Splitting keeps the order of pairs_, so both halves stay sorted. Kept pairs contain no
    // changed rank and found pairs contain at least one, so the merge below cannot produce
    // duplicates.
    for (const ContactPair& pair : pairs_)
        (changed(pair.firstRank) || changed(pair.secondRank) ? droppedPairs_ : touching_).push_back(pair);
    changedRanks_.clear();
    changedSlots_.clear();
    // A collider that left has had its contacts ended: back at once, its pairs are new again.
    const bool forgotten = std::exchange(contactsForgotten_, false);
    // If collider 3 moved but still touches 1, (1,3) is both dropped and found, the lists match
    // and pairs_ stands. After a removal, equal lists do not count as unchanged, since the
    // contacts must be told again.
    if (!forgotten && std::equal(droppedPairs_.begin(), droppedPairs_.end(), foundPairs_.begin(),
                                 foundPairs_.end(), SameRanks))
        return false;
    pairs_.clear();
    std::merge(touching_.begin(), touching_.end(), foundPairs_.begin(), foundPairs_.end(),
               std::back_inserter(pairs_), RanksBefore);
    return true;
}

// A volume touches every collider of another object it overlaps; any other collider touches the
// volumes it overlaps. Two volumes are tested from the earlier one, as the pair is ordered.
void PhysicsWorld::FindPairsOf(std::uint32_t slot, std::vector<ContactPair>& found) const {
    const Record& self = records_[slot];
    const GameObject* const owner = watches_[slot].object;
    ForEachCandidate(self.bounds, [&](std::uint32_t otherSlot) {
        const Record& other = records_[otherSlot];
        if (!self.trigger && !other.trigger)
            return;
        if (otherSlot == slot || watches_[otherSlot].object == owner)
            return;
        const Record& earlier = self.rank < other.rank ? self : other;
        const Record& later = self.rank < other.rank ? other : self;
        // With two volumes the earlier plays the volume, with one it is the trigger whatever its
        // rank. The shapes thus go into the test in the same order whichever collider the search
        // began from.
        const Record& volume = earlier.trigger ? earlier : later;
        const Record& touched = earlier.trigger ? later : earlier;
        if (!Overlaps(volume.shape, touched.shape))
            return;
        found.push_back({earlier.collider, later.collider, earlier.rank, later.rank});
    });
}

// ---- queries ----------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Record& record, LayerMask layerMask, QueryTriggers triggers) const {
    return (layerMask & record.layerBit) != 0 && !(triggers == QueryTriggers::kExclude && record.trigger);
}

template <class Fn>
void PhysicsWorld::ForEachCandidate(const Aabb& bounds, Fn&& fn) const {
    const auto overlapping = [&](std::uint32_t slot) {
        if (records_[slot].bounds.Overlaps(bounds))
            fn(slot);
    };
    // A query over 100 columns scans the slots when 40 colliders are live, but uses the grid when
    // 500 are. The scan meets oversized colliders too, so it returns before their list is read;
    // otherwise they would be reported twice.
    if (grid_.CellsOf(bounds).cellCount() > static_cast<std::int64_t>(liveCount_)) {
        // A query wider than the world's population: scanning everyone is cheaper than the columns.
        for (std::uint32_t slot = 0; slot < records_.size(); ++slot) {
            if (records_[slot].collider)
                overlapping(slot);
        }
        return;
    }
    // Takes fn directly, as the grid compares the bounds in its own entries; the oversized list
    // has no such check and goes through `overlapping`.
    grid_.ForEachOverlapping(bounds, fn);
    for (const std::uint32_t slot : oversized_)
        overlapping(slot);
}

std::size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask layerMask,
                                        std::span<Collider*> buffer, QueryTriggers triggers) const {
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // accepted.
    if (buffer.empty() || !(radius >= 0.0f))
        return 0;
    const WorldShape probe = MakeSphere(centre, radius);
    const Aabb reach = BoundsOf(probe);
    // This scratch list is shared by all calls, so despite being const only one call may run at a
    // time.
    found_.clear();
    ForEachCandidate(reach, [&](std::uint32_t slot) {
        const Record& record = records_[slot];
        if (Accepts(record, layerMask, triggers) && Overlaps(record.shape, probe))
            found_.emplace_back(record.rank, record.collider);
    });
    // Candidates arrive in no useful order, so all are collected before choosing. With five
    // touching and room for three, only the three lowest ranks are sorted to the front and
    // written.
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
    // The negated tests also refuse NaN. An infinite distance passes, and the shorter overload
    // relies on that.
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

// Walks the columns the ray crosses in order (a 2D digital differential analyser over x and z),
// within the box that holds everything filed, and stops once the next column starts beyond the
// nearest hit so far. A collider is filed in every column it covers, so a hit found in one column
// may lie in a later one: the walk goes on until it has passed that distance.
std::optional<PhysicsWorld::RayHitFound> PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction,
                                                               float maxDistance, LayerMask layerMask,
                                                               QueryTriggers triggers,
                                                               const GameObject* ignore) const {
    std::optional<RayHitFound> best;
    const auto test = [&](std::uint32_t slot) {
        const Record& record = records_[slot];
        if (!Accepts(record, layerMask, triggers) || (ignore && watches_[slot].object == ignore))
            return;
        // Each hit shortens the reach for later tests. A collider met again in another column ties
        // with itself, which replaces the best hit by the same one.
        const float reach = best ? best->contact.distance : maxDistance;
        const std::optional<RayContact> contact = IntersectRay(record.shape, origin, direction, reach);
        if (!contact)
            return;
        if (best && contact->distance == reach && record.rank > best->record->rank)
            return;  // a tie: first registered
        best = RayHitFound{*contact, &record};
    };
    // These are not covered by filedReach_, so they are tested before any early return; a hit here
    // also shortens the walk.
    for (const std::uint32_t slot : oversized_)
        test(slot);
    if (grid_.empty())
        return best;

    // Clips the ray to the filed box axis by axis. For a box from x 0 to 40, a ray from x -10
    // along +x gets enter 10 and exit 50. Starting enter at 0 keeps the walk from beginning behind
    // the origin.
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = filedReach_.min[axis];
        const float high = filedReach_.max[axis];
        // A ray parallel to this axis cannot be divided by its direction: it is either outside the
        // slab for good or not limited by it.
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

    const CellRange area = grid_.CellsOf(filedReach_);
    const Vec3 start = origin + direction * enter;
    // Rounding can put the entry point just outside the box, hence the clamp to a column in the
    // area.
    int x = std::clamp(grid_.CellOf(start.x), area.minX, area.maxX);
    int z = std::clamp(grid_.CellOf(start.z), area.minZ, area.maxZ);
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepZ = direction.z > 0.0f ? 1 : -1;
    const float cell = grid_.cellSize();
    const float infinity = std::numeric_limits<float>::infinity();
    // Distance from the ray's origin, not from `start`, to the first column edge ahead. With cells
    // of 4, column 2 spans 8 to 12: going up from x 9 at full speed it is left after 3, going down
    // after 1.
    const auto firstCrossing = [&](int index, int stepSign, int axis) {
        if (direction[axis] == 0.0f)
            return infinity;
        const float boundary = static_cast<float>(index + (stepSign > 0 ? 1 : 0)) * cell;
        return (boundary - origin[axis]) / direction[axis];
    };
    float nextX = firstCrossing(x, stepX, 0);
    float nextZ = firstCrossing(z, stepZ, 2);
    // Ray length between two edges on one axis: with cells of 4 and a direction.x of 0.5, that is
    // 8.
    const float strideX = direction.x != 0.0f ? cell / std::abs(direction.x) : infinity;
    const float strideZ = direction.z != 0.0f ? cell / std::abs(direction.z) : infinity;
    float columnStart = enter;
    // Equality goes on, since a collider in the next column may tie at that distance with a lower
    // rank.
    while (!best || best->contact.distance >= columnStart) {
        grid_.ForEachInCell(x, z, test);
        const float next = std::min(nextX, nextZ);
        // A vertical ray crosses no edge, so its one column is all it visits.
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
        // Steps on an axis never reverse, so a walk that has left the area cannot come back to it.
        if (x < area.minX || x > area.maxX || z < area.minZ || z > area.maxZ)
            break;
    }
    return best;
}

float PhysicsWorld::SupportHeight(const Vec3& from, const GameObject* ignore) const {
    const float plane = settings_.groundHeight;
    // Past this test the probe has a positive length.
    if (settings_.groundMask == 0 || from.y <= plane)
        return plane;
    // Looks down no further than the plane, so the plane is the answer when nothing is hit. From
    // height 5 over a plane at 1 the ray is 4 long, and a hit at 1.5 gives 3.5. Ignoring the
    // body's own object keeps it from resting on itself.
    const std::optional<RayHitFound> found = CastRay(from, Vec3(0.0f, -1.0f, 0.0f), from.y - plane,
                                                     settings_.groundMask, QueryTriggers::kExclude, ignore);
    return found ? from.y - found->contact.distance : plane;
}

}  // namespace engine
