#pragma once

namespace engine {
class Scene;
}

namespace content {

// The developer's menu over everything (hidden until F9 or a long press on the gear), with the
// game's debug actions, and the frame-time readout it switches on and off.
void BuildDeveloperMenu(engine::Scene& scene);

}  // namespace content
