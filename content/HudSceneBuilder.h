#pragma once

namespace engine {
class Scene;
}

namespace game {
class BigButtonSystem;
}

namespace content {

struct GameContent;

// The game's screen interface that lives for the whole run, laid out for a phone held upright and
// for a desktop window alike: the money counter (top left), the big build button (bottom centre)
// between the upgrade/craft button (bottom left) and the world menu button (bottom right); the
// upgrade/craft panel and the world list they open; the cover of world switches. The top-right
// corner is left to the options button.
//
// Element names tests and tools may look up: "MoneyCounter", "BigButton", "UpgradeCraftButton",
// "WorldMenuButton", "UpgradeCraftPanel", "WorldNavigation", "Transition".
game::BigButtonSystem& BuildHud(engine::Scene& scene, GameContent& content);

}  // namespace content
