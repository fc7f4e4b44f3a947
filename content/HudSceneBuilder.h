#pragma once

namespace engine {
class Scene;
}

namespace game {
class BigButtonSystem;
}

namespace content {

struct GameContent;

// The game's screen interface that lives for the whole run: for now the big build button at the
// bottom of a portrait screen, with both faces, the request text, icon, reward and fill.
game::BigButtonSystem& BuildHud(engine::Scene& scene, GameContent& content);

}  // namespace content
