#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Template.h"

namespace game {

// The game's worlds in play order; a world's position here is its index.
class GameResources : public engine::Component, public engine::InstanceSlot<GameResources> {
public:
    explicit GameResources(std::vector<engine::Template> worlds) : worlds_(std::move(worlds)) {}

    void OnCreate() override;
    void OnDestroy() override;

    const std::vector<engine::Template>& Worlds() const { return worlds_; }

private:
    std::vector<engine::Template> worlds_;
};

}  // namespace game
