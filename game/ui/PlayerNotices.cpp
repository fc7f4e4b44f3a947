/*
 * Prints each notice to stderr and, while an instance lives, queues its short text until a caller
 * drains the queue.
 */
#include "game/ui/PlayerNotices.h"

#include <cstdio>

#include "engine/core/Scene.h"

namespace game {

void PlayerNotices::OnCreate() {
    if (!ClaimInstance())
        scene().Destroy(*this);
}

void PlayerNotices::OnDestroy() {
    ReleaseInstance();
}

void PlayerNotices::Tell(const std::string& text, const std::string& detail) {
    std::fprintf(stderr, "hearthold: %s\n", (detail.empty() ? text : detail).c_str());
    if (Instance)
        Instance->pending_.push_back(text);
}

// Swapping empties the queue in one step, so no notice is handed out twice.
std::deque<std::string> PlayerNotices::TakePending() {
    std::deque<std::string> taken;
    taken.swap(pending_);
    return taken;
}

}  // namespace game
