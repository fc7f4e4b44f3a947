/*
 * Stores the shown amount before announcing it, so listeners reading VisualValue get the new
 * number, and remembers the principal counter.
 */
#include "game/economy/ItemData.h"

#include "game/economy/ItemUISetter.h"

namespace game {

void ItemData::SetVisualValue(float shown) {
    visualValue_ = shown;
    onVisualValueChanged.Invoke(shown);
}

void ItemData::SetPrincipalSetter(game::ItemUISetter& setter) {
    itemUISetter_ = engine::Handle<game::ItemUISetter>(setter);
}

}  // namespace game
