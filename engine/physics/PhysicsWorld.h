#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct PhysicsSettings {
    float cellSize = 4.0f;             ///< edge of a grid column in world units [> 0]
    Vec3 gravity{0.0f, -9.81f, 0.0f};  ///< acceleration of bodies that use gravity
    float groundHeight = 0.0f;         ///< height of the world's ground plane, where bodies come to rest
    LayerMask groundMask = 0;          ///< non-trigger colliders on these layers carry bodies too
};

// Colliders, queries, trigger volumes and simple bodies of one scene. Stepped once per fixed step,
// after the components' PhysicsTick: bodies move, then every collider is synced, then trigger
// contacts are evaluated.
//
// Registration order: a collider takes its place the first time it goes live and keeps it for
// life, so a stone placed by hand stays ahead of the trees generated after it even when it is
// disabled and enabled again. Queries report colliders in that order.
//
// Syncing: queries see each collider as the last sync left it, its place and its object's layer.
// A collider is placed when it goes live; a move of its transform (or of an ancestor's) or a new
// layer puts it on the moved list, and a sync re-places only what is on that list, so colliders
// that stand still cost nothing per step however many there are. A sync runs at every step; code
// that moves a collider or changes its layer and queries it within the same frame calls
// SyncTransforms first. Shape and trigger setters take effect at once.
//
// Trigger contacts: two colliders on different objects touch when at least one is a trigger. The
// pairs are kept from step to step: a step looks again only at the pairs of colliders placed,
// added or removed since the last one, and the contacts hear of a step only when a pair changed. At
// every step the pairs that stopped touching hear OnTriggerExit, then the new ones OnTriggerEnter,
// on the live components of both objects, pair by pair in registration order. A collider that
// stops while touching (disabled, deactivated or destroyed) ends its contacts at once: the other
// side hears OnTriggerExit right then, the side that stopped hears nothing. Back in the world and
// still overlapping, both sides hear a fresh enter at the next step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world goes with its scene: colliders leaving from now on only stop answering queries,
    // and the grid is left as it is rather than unpicked one entry at a time.
    void Close() { closing_ = true; }

    const PhysicsSettings& settings() const { return settings_; }
    // A new cell size re-sorts every collider into a new grid.
    void SetSettings(const PhysicsSettings& settings);

    void Step(double fixedDeltaTime);
    // Re-places every collider whose transform or layer changed since it was last placed.
    void SyncTransforms();
    // The colliders of an object moved: `firstSlot` heads the chain of its records.
    void NoteMoved(int firstSlot);

    // The nearest collider on the mask that the ray enters within `maxDistance`; on equal
    // distances the one registered first. A ray starting inside a collider passes through it.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit* hit,
                 QueryTriggers triggers = QueryTriggers::kInclude) const;
    bool Raycast(const Ray& ray, LayerMask layerMask, RaycastHit* hit,
                 QueryTriggers triggers = QueryTriggers::kInclude) const {
        return Raycast(ray, std::numeric_limits<float>::infinity(), layerMask, hit, triggers);
    }

    // Writes the colliders on the mask that touch the sphere into `buffer`, in registration order,
    // and returns how many it wrote: never more than the buffer holds, and when more touch, the
    // earliest registered win.
    std::size_t OverlapSphere(const Vec3& centre, float radius, LayerMask layerMask,
                              std::span<Collider*> buffer,
                              QueryTriggers triggers = QueryTriggers::kInclude) const;

    // The height a body whose bottom is at `from` comes to rest on: the ground plane, or the top
    // of a ground-layer collider below `from` (the colliders of `ignore` aside).
    float SupportHeight(const Vec3& from, const GameObject* ignore) const;

    std::size_t colliderCount() const { return liveCount_; }
    std::size_t triggerContactCount() const { return triggers_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // What queries read about one registered collider. Most candidates are turned away by the
    // bounds or the layer, so those lead.
    struct Record {
        Aabb bounds;
        LayerMask layerBit = 0;  ///< its object's layer as of the last sync
        bool trigger = false;
        bool oversized = false;        ///< spans too many columns: kept on a list every query checks
        std::uint64_t rank = 0;        ///< registration order
        Collider* collider = nullptr;  ///< null while the slot is free
        WorldShape shape;
        CellRange cells;  ///< the columns it is filed under, unless oversized
    };

    // How a record is tied to its object: the chain of the object's colliders and its place on
    // the moved list.
    struct Watch {
        GameObject* object = nullptr;  ///< null while the slot is free
        int nextOnObject = -1;         ///< the next record of the same object's colliders, -1 at the end
        bool moved = false;            ///< on the moved list
    };

    struct RayHitFound {
        RayContact contact;
        const Record* record = nullptr;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Refresh(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    void Place(std::uint32_t slot);
    void Sync(std::uint32_t slot);
    void Chain(std::uint32_t slot);
    void Unchain(std::uint32_t slot);
    void File(std::uint32_t slot);
    void Unfile(std::uint32_t slot);
    bool Accepts(const Record& record, LayerMask layerMask, QueryTriggers triggers) const;
    template <class Fn>
    void ForEachCandidate(const Aabb& bounds, Fn&& fn) const;
    std::optional<RayHitFound> CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       LayerMask layerMask, QueryTriggers triggers,
                                       const GameObject* ignore) const;
    // Brings pairs_ up to date with the colliders placed, added and removed since the last step;
    // true when it changed.
    bool UpdateTriggerPairs();
    // Appends the pairs of the collider in `slot` with everything it touches now.
    void FindPairsOf(std::uint32_t slot, std::vector<ContactPair>& found) const;
    void NoteChanged(std::uint64_t rank) { changedRanks_.push_back(rank); }

    PhysicsSettings settings_;
    ColliderGrid grid_;
    std::vector<Record> records_;
    std::vector<Watch> watches_;  ///< one per record, same slot
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> moved_;  ///< slots to re-place at the next sync, each once
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> volumes_;  ///< slots of the triggers, which are few
    Aabb filedReach_;  ///< encloses everything filed in the grid since it was last empty; rays stop there
    std::size_t liveCount_ = 0;
    bool closing_ = false;
    std::uint64_t nextRank_ = 1;
    std::vector<Rigidbody*> bodies_;  ///< in the order they went live
    TriggerContacts triggers_;
    std::vector<ContactPair> pairs_;           ///< touching as of the last step, sorted by the ranks
    std::vector<std::uint64_t> changedRanks_;  ///< colliders placed, added or removed since, repeats allowed
    std::vector<std::uint32_t> changedSlots_;  ///< where those placed were placed, repeats allowed
    std::vector<ContactPair> touching_;        ///< scratch of Step
    std::vector<ContactPair> foundPairs_;      ///< scratch of Step
    std::vector<ContactPair> droppedPairs_;    ///< scratch of Step
    bool contactsForgotten_ = false;           ///< a collider left since the last step
    mutable std::vector<std::pair<std::uint64_t, Collider*>> found_;  ///< scratch of OverlapSphere
};

}  // namespace engine
