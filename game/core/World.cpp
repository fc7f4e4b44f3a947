/*
 * Swaps the live world: Load destroys the current instance and creates the requested one, whose
 * OnCreate enters it in the shared Current pointer.
 */
#include "game/core/World.h"

#include "engine/core/Scene.h"
#include "game/core/GameResources.h"
#include "game/core/HeartholdWorldInstance.h"

namespace game {

World* World::Current = nullptr;

void World::Load(int worldIndex) {
    GameResources* resources = GameResources::Instance;
    // A bad index returns before the current world is touched.
    if (!resources || worldIndex < 0 || worldIndex >= static_cast<int>(resources->Worlds().size()))
        return;
    engine::Scene& scene = resources->scene();
    if (Current) {
        scene.Destroy(Current->gameObject());
        // OnCreate claims Current only when it is null, so a leftover pointer would keep the new
        // world from registering.
        Current = nullptr;
    }
    // The instance keeps the template's name; its creation makes it Current.
    scene.Instantiate(resources->Worlds()[static_cast<std::size_t>(worldIndex)]);
}

void World::OnCreate() {
    if (!Current)
        Current = this;
    heartholdWorldInstance_ = gameObject().GetComponentInChildren<HeartholdWorldInstance>(true);
    SetCompletionPercentage(0.0f);
}

void World::OnDestroy() {
    if (Current == this)
        Current = nullptr;
}

void World::SetCompletionPercentage(float value) {
    completionPercentage_ = value;
    OnCompletionValueChange.Invoke(value);
}

}  // namespace game
