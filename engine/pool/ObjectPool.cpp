/*
 * Recycles scene objects built from one template, so that Get can reuse what Release put back.
 * Idle objects wait under an inactive holder; lent_ tracks those handed out. Both lists store
 * handles that may go empty when an object dies elsewhere, so users of the lists check them. The
 * scene must outlive the pool, whose destructor calls it.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObjectPool::GameObjectPool(Scene& scene, Template recipe, std::size_t capacity)
    : scene_(&scene), recipe_(std::move(recipe)), capacity_(capacity) {
    GameObject& holder = scene.CreateGameObject("Pool_" + recipe_.name());
    holder.SetActive(false);
    holder_ = Handle<GameObject>(holder);
}

GameObjectPool::~GameObjectPool() {
    // Idle objects are the holder's children and are not walked here; lent ones may have any
    // parent, so they are destroyed one by one.
    if (GameObject* holder = holder_.get())
        scene_->Destroy(*holder);
    for (const auto& lent : lent_) {
        if (GameObject* object = lent.get())
            scene_->Destroy(*object);
    }
}

// `count` is a total, not an addition: with 3 idle, Prewarm(5) builds 2, or 1 if the capacity is
// 4.
void GameObjectPool::Prewarm(std::size_t count) {
    while (idle_.size() < count && idle_.size() < capacity_)
        idle_.emplace_back(Build());
}

GameObject& GameObjectPool::Build() {
    return scene_->Instantiate(recipe_, Vec3(0.0f), kIdentityRotation, &holder_->transform());
}

GameObject& GameObjectPool::Get(const Vec3& position, const Quat& rotation, Transform* parent) {
    GameObject* object = nullptr;
    // Takes the most recently released object first and drops handles whose object has died.
    while (!idle_.empty() && !object) {
        object = idle_.back().get();
        idle_.pop_back();
    }
    if (!object)
        object = &Build();
    object->transform().SetParent(parent, false);
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    // Objects destroyed without a Release leave empty handles, pruned here so the list does not
    // keep growing.
    std::erase_if(lent_, [](const auto& handle) { return !handle; });
    lent_.emplace_back(*object);
    if (onGet)
        onGet(*object);
    return *object;
}

void GameObjectPool::Release(GameObject& object) {
    const auto lent = std::find(lent_.begin(), lent_.end(), Handle<GameObject>(object));
    if (lent == lent_.end() || !object.alive())
        return;
    // Removed before the callback, so releasing the same object again from onRelease does nothing.
    lent_.erase(lent);
    if (onRelease)
        onRelease(object);
    if (idle_.size() >= capacity_ || !holder_) {
        scene_->Destroy(object);
        return;
    }
    object.SetActive(false);
    object.transform().SetParent(&holder_->transform(), false);
    idle_.emplace_back(object);
}

std::size_t GameObjectPool::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(lent_.begin(), lent_.end(), [](const auto& h) { return bool(h); }));
}

}  // namespace engine
