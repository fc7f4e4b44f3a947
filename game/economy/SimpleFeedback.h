#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/ResourceDataSO.h"

namespace engine {
class CanvasGroup;
class GameObjectPool;
class Image;
class Text;
}  // namespace engine

namespace game {

// A floating label in the world ("+3" beside a wood icon): it bounces, rises, fades and goes back
// to the pool it came from. Its canvas is world-space and faces the camera.
class SimpleFeedback : public engine::Component {
public:
    static constexpr float kRise = 0.7f;
    static constexpr double kRiseSeconds = 1.2;
    static constexpr double kFadeDelay = 0.5;
    static constexpr double kFadeSeconds = 0.3;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Text> valueText;
    std::string prefix = "+";  ///< written before the value

    void Animate(engine::GameObjectPool& pool, std::string_view value);
};

// The gain label's icon follows the resource gained.
class ResourceItemGainFeedbackSetter : public SimpleFeedback {
public:
    engine::Handle<engine::Image> iconImage;
    std::string woodIcon = "Wood";
    std::string stoneIcon = "Stone";

    void SetIcon(ResourceTypeEnum type);
};

}  // namespace game
