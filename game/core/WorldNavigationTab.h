#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/CompletionSubscription.h"
#include "game/core/WorldBehaviour.h"
#include "game/core/WorldInformationDataSO.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A world's mark in the list: a tick once it is done, a marker while it is the one played.
class WorldCompletionMark : public engine::Component {
public:
    void OnCreate() override;
    // Earlier worlds count as done, later ones as not reached yet.
    void UpdateMark(int worldIndex, const World& current);

    engine::Handle<engine::GameObject> tick;
    engine::Handle<engine::GameObject> currentMarker;
};

// One world in the world list: its title, picture and completion mark; tinted unless current.
class WorldNavigationTab : public WorldBehaviour {
public:
    void WorldAwake(World& current) override;
    void WorldBegin(World& current) override;
    void WorldEnd(World&) override {}

    struct WorldRef {
        int index = 0;
        WorldInformationDataSO information;
    };
    const WorldRef& MyWorld() const { return myWorld; }
    void SetMyWorld(WorldRef world);
    void UpdateCheckmark(float);

    engine::Handle<engine::Text> worldNameText;
    engine::Handle<engine::Image> backgroundImage;
    engine::Handle<WorldCompletionMark> myWorldCompletionMark;
    engine::Color fadeColor{0.75f, 0.7f, 0.65f, 1.0f};

private:
    void UpdateMark();

    WorldRef myWorld;
    CompletionSubscription completion_;
};

}  // namespace game
