/*
 * Compares the tag of the entering collider's object with tagFilter before raising the event.
 */
#include "game/core/TriggerHelper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

void TriggerHelper::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(tagFilter))
        onTrigger.Invoke();
}

}  // namespace game
