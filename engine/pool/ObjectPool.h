#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {

class Scene;

// Reuses scene objects made from one template: Get hands out an inactive one (or builds a new
// one), Release puts it back, inactive, under the pool's own holder.
class GameObjectPool {
public:
    // `capacity` bounds how many idle objects the pool keeps; extra releases are destroyed.
    GameObjectPool(Scene& scene, Template recipe, std::size_t capacity = 256);
    ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // Builds `count` idle objects ahead of need.
    void Prewarm(std::size_t count);
    GameObject& Get(const Vec3& position = Vec3(0.0f), const Quat& rotation = kIdentityRotation,
                    Transform* parent = nullptr);
    // Returns an object taken from this pool; an object already idle or destroyed is ignored.
    void Release(GameObject& object);

    std::size_t idleCount() const { return idle_.size(); }
    std::size_t activeCount() const;

    std::function<void(GameObject&)> onGet;      ///< after activation
    std::function<void(GameObject&)> onRelease;  ///< before deactivation

private:
    GameObject& Build();

    Scene* scene_;
    Template recipe_;
    std::size_t capacity_;
    Handle<GameObject> holder_;
    std::vector<Handle<GameObject>> idle_;
    std::vector<Handle<GameObject>> lent_;
};

}  // namespace engine
