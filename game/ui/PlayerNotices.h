#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"

namespace game {

// What the game must tell the player about their progress: a saved game restored from a copy, a
// damaged record rebuilt, a store that cannot be written. Each notice goes to stderr at once and
// waits here for the interface to show it. Game-wide; created before the save manager.
class PlayerNotices : public engine::Component, public engine::InstanceSlot<PlayerNotices> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // Shows `text` on the screen when it is next drawn and tells stderr now: `detail` when given
    // (the whole story, for whoever reads the log), else the same text. Without an instance,
    // stderr only.
    static void Tell(const std::string& text, const std::string& detail = {});

    // The notices not yet shown, oldest first; the caller takes them.
    std::deque<std::string> TakePending();

private:
    std::deque<std::string> pending_;
};

}  // namespace game
