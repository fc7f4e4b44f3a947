#include "game/ui/PlayerNotices.h"

#include <cstdio>

#include "engine/core/Scene.h"

namespace game {

PlayerNotices* PlayerNotices::Instance = nullptr;

void PlayerNotices::OnCreate() {
    if (Instance && Instance != this) {
        scene().Destroy(*this);
        return;
    }
    Instance = this;
}

void PlayerNotices::OnDestroy() {
    if (Instance == this)
        Instance = nullptr;
}

void PlayerNotices::Tell(const std::string& text, const std::string& detail) {
    std::fprintf(stderr, "hearthold: %s\n", (detail.empty() ? text : detail).c_str());
    if (Instance)
        Instance->pending_.push_back(text);
}

std::deque<std::string> PlayerNotices::TakePending() {
    std::deque<std::string> taken;
    taken.swap(pending_);
    return taken;
}

}  // namespace game
