#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Rumble.h"
#include "game/services/AdService.h"

namespace engine {
class Scene;
}

namespace game {
class AnalyticsService;
}

namespace content {

struct GameContent;

// What the front end hands the game: its version and its services.
struct GameServices {
    std::string appVersion;
    std::unique_ptr<game::AnalyticsService> analytics;     ///< where design events go
    std::unique_ptr<engine::AudioDevice> audio = nullptr;  ///< none: sounds go nowhere
    std::unique_ptr<engine::Rumble> rumble = nullptr;      ///< none: pulses are not felt
    std::unique_ptr<game::AdService> ads = nullptr;        ///< none: the network that never fills
};

// Creates the game-wide objects of a new game scene from the content, in the order their rules
// need: the save manager (the save is read before anything else exists), the analytics emitter,
// the world list, the game controller, then the components that listen to its world events.
void BuildGameScene(engine::Scene& scene, GameContent& content, GameServices services);

}  // namespace content
