#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class MapManager;
}

namespace content {

// The pools of flying resource pieces and gain labels, and the feedback service that shows them.
void BuildFeedback(engine::Scene& scene);
// Points a world's harvestables (through its map) and drop zones at the feedback service.
void ConnectWorldFeedback(engine::GameObject& worldRoot, game::MapManager* map);

}  // namespace content
