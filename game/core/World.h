#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/WorldBehaviour.h"

namespace game {

// The root component of a world: its index, its name and how complete it is. Exactly one world
// instance is live at a time, World::Current.
class World : public WorldBehaviour {
public:
    static World* Current;

    World(int index, std::string displayName) : index_(index), displayName_(std::move(displayName)) {}

    // Replaces the current world, if any, with a new instance of the world template at `worldIndex`.
    static void Load(int worldIndex);

    void OnCreate() override;  // becomes Current; does not join the world events
    void OnDestroy() override;
    void WorldAwake(World&) override {}
    void WorldBegin(World&) override {}
    void WorldEnd(World&) override {}

    int Index() const { return index_; }
    const std::string& DisplayName() const { return displayName_; }
    HeartholdWorldInstance* heartholdWorldInstance() const { return heartholdWorldInstance_.get(); }

    float CompletionPercentage() const { return completionPercentage_; }
    void SetCompletionPercentage(float value);
    bool IsWorldCompleted() const { return completionPercentage_ >= 1.0f; }

    engine::Event<float> OnCompletionValueChange;

private:
    int index_;
    std::string displayName_;
    float completionPercentage_ = 0.0f;
    engine::Handle<HeartholdWorldInstance> heartholdWorldInstance_;
};

}  // namespace game
