#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/World.h"

namespace game {

// One handler on one world's completion hook. Listening to a new world drops the old handler; a
// world that is gone took its hook, and the handler, with it.
class CompletionSubscription {
public:
    CompletionSubscription() = default;
    CompletionSubscription(const CompletionSubscription&) = delete;
    CompletionSubscription& operator=(const CompletionSubscription&) = delete;
    ~CompletionSubscription() { Reset(); }

    void Listen(World& world, std::function<void(float)> handler) {
        Reset();
        world_ = engine::Handle<World>(world);
        token_ = world.OnCompletionValueChange.Subscribe(std::move(handler));
    }
    void Reset() {
        if (World* world = world_.get())
            world->OnCompletionValueChange.Unsubscribe(token_);
        world_ = {};
    }

private:
    engine::Handle<World> world_;
    engine::EventToken token_ = 0;
};

}  // namespace game
