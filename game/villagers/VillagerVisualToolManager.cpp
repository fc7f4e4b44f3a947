/*
 * Shrinks the hand tools by tween and grows back the first one that matches the wanted resource,
 * so a type without a tool leaves the hand empty.
 */
#include "game/villagers/VillagerVisualToolManager.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

namespace game {

void VillagerVisualToolManager::RemoveTool() {
    engine::TweenManager& tweens = scene().tweens();
    for (const HandToolStructure& tool : myTools) {
        if (engine::GameObject* object = tool.toolGameobject.get()) {
            tweens.Kill(*object);
            tweens.Scale(object->transform(), 0.0f, kToolSeconds);
        }
    }
}

void VillagerVisualToolManager::SetTool(ResourceTypeEnum type) {
    RemoveTool();
    for (const HandToolStructure& tool : myTools) {
        engine::GameObject* object = tool.toolGameobject.get();
        if (!object || tool._resourceType != type)
            continue;
        object->SetActive(true);
        engine::TweenManager& tweens = scene().tweens();
        // RemoveTool has just started shrinking this tool too, and that tween would work against
        // the growth.
        tweens.Kill(*object);
        tweens.Scale(object->transform(), 1.0f, kToolSeconds);
        return;
    }
}

}  // namespace game
