#include "game/villagers/CharacterDirector.h"

#include "engine/core/Scene.h"

namespace game {

void CharacterDirector::OnCreate() {
    if (targetSpotTemplate.empty())
        return;
    engine::GameObject& marker =
        scene().Instantiate(targetSpotTemplate, engine::Vec3(0.0f), engine::kIdentityRotation, &transform());
    marker.SetActive(false);
    targetSpotObject = engine::Handle<engine::GameObject>(marker);
}

}  // namespace game
