#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

// A strip near the top of the screen that never takes a touch. It shows the player's notices one
// after another, each for kNoticeSeconds, and, for as long as the store cannot be written, the
// warning "progress cannot be saved: <why>" above them all; it goes when a commit succeeds.
class NoticeBanner : public engine::Component {
public:
    static constexpr double kNoticeSeconds = 6.0;  ///< real time a notice stays
    static constexpr const char* kSaveWarningPrefix = "progress cannot be saved: ";

    void OnCreate() override;
    void Tick() override;

    engine::Handle<engine::GameObject> panel;  ///< shown while there is something to say
    engine::Handle<engine::Text> text;

    // What the banner says now; empty when it is hidden.
    const std::string& shownText() const { return shown_; }

private:
    void PollStore();
    void Show(const std::string& text);

    std::deque<std::string> queue_;
    std::string warning_;        ///< the store's warning, while it lasts
    std::string notice_;         ///< the notice being shown
    double noticeEndsAt_ = 0.0;  ///< real time
    std::string shown_;
};

}  // namespace game
