#pragma once

namespace game {

class BuildingDataSO;

// A building definition paired with the level it is to reach; content may name one, nothing in the
// rules reads it.
struct ConstructionBuildingDataSO {
    const BuildingDataSO* myBuildingDataSO = nullptr;
    int targetLevel = 1;
};

}  // namespace game
