#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class BuildingElement;
struct VillagerDataSO;

// Beside a house's building element: once the house stands, it brings its one villager.
class House : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Handle<engine::GameObject> spawnpointTransform;  ///< where the villager appears; none: the house
    const VillagerDataSO* myVillagerData = nullptr;          ///< none: the house brings nobody

    bool VillagerSpawned() const { return villagerSpawned; }

private:
    // `completed`: a level was just built, rather than loaded.
    void BringVillager(bool completed);

    engine::Handle<BuildingElement> myBuildingElement;
    bool villagerSpawned = false;  ///< asked once per world instance
    engine::EventToken initToken_ = 0;
    engine::EventToken upgradeToken_ = 0;
};

}  // namespace game
