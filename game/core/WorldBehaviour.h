#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class World;

// Base of world-scoped components that react to a world waking, beginning and ending. They join
// the game manager's three events when created and leave them when disabled or destroyed; a
// component enabled again does not join again.
class WorldBehaviour : public engine::Component {
public:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void WorldAwake(World& world) = 0;
    virtual void WorldBegin(World& world) = 0;
    virtual void WorldEnd(World& world) = 0;

private:
    void Leave();

    engine::EventToken awakeToken_ = 0;
    engine::EventToken beginToken_ = 0;
    engine::EventToken endToken_ = 0;
};

}  // namespace game
