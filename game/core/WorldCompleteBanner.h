#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The moment a world's last building is done: a banner with the world's name, the play time the
// world took and what comes next. It keeps each world's play time in the store (real time while
// the world is not yet complete), so the time counts every session. A world already complete when
// it loads shows no banner.
class WorldCompleteBanner : public engine::Component {
public:
    static constexpr double kShownSeconds = 7.0;  ///< real time before it goes by itself
    static constexpr double kFadeSeconds = 0.3;

    // The world's play time so far, in seconds, as the store keeps it.
    static std::string PlayTimeKey(int worldIndex);

    void OnCreate() override;
    void Tick() override;
    void Hide();

    std::vector<std::string> worldNames;  ///< in play order: the next one's name is what comes next
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Text> nextText;

    bool shown() const { return shownUntil_ > 0.0; }

private:
    void Show(int worldIndex, const std::string& name, float seconds);
    void Fade(float to);

    int watchedIndex_ = -1;
    bool wasComplete_ = false;
    double shownUntil_ = 0.0;  ///< real time; 0 while hidden
};

}  // namespace game
