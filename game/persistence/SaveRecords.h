#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/core/GameTypes.h"

namespace game {

// Each record lists its stored fields once, in `Fields`: the writer and the reader both walk that
// list (SaveJson.h), so a key is spelled in one place and the two can never disagree. The order is
// the order in which the document is written.

struct Settings {
    bool isVibrationsOn = true;
    bool isSoundsOn = true;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("isVibrationsOn", self.isVibrationsOn);
        field("isSoundsOn", self.isSoundsOn);
    }
};

// What is left of one tree or stone that was ever set up.
struct HarvestableData {
    HarvestableObjectTypeEnum objectType = HarvestableObjectTypeEnum::Tree;
    int harvestableObjectWorldIndex = 0;
    int harvestableObjectAreaIndex = 0;
    int harvestableObjectIndex = 0;
    int amountOfResourceLeft = 0;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("objectType", self.objectType);
        field("harvestableObjectWorldIndex", self.harvestableObjectWorldIndex);
        field("harvestableObjectAreaIndex", self.harvestableObjectAreaIndex);
        field("harvestableObjectIndex", self.harvestableObjectIndex);
        field("amountOfResourceLeft", self.amountOfResourceLeft);
    }

    // "{type}_{world}_{area}_{index}", the type as its number.
    std::string Key() const;
    static std::string KeyOf(HarvestableObjectTypeEnum type, int worldIndex, int areaIndex, int index);
    friend bool operator==(const HarvestableData&, const HarvestableData&) = default;
};

// The level of one building element of one world.
struct BuildingData {
    BuildingElementTypeEnum buildingElementType = BuildingElementTypeEnum::WoodReserve;
    int worldIndex = 0;
    int buildingID = 0;
    int level = 0;
    bool underCrafting = false;  ///< paid for and not yet complete: the next start completes it

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("buildingElementType", self.buildingElementType);
        field("worldIndex", self.worldIndex);
        field("buildingID", self.buildingID);
        field("level", self.level);
        field("underCrafting", self.underCrafting);
    }
};

// The money balance of one world.
struct MoneySaveData {
    int worldIndex = 0;
    int MoneyAmount = 0;  ///< capitalised: the stored key is "MoneyAmount"

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("worldIndex", self.worldIndex);
        field("MoneyAmount", self.MoneyAmount);
    }
};

// The harvestable records by key, in the order they were first stored. Records keep their address
// for the whole run: callers hold and change them, and the next save writes the change.
class HarvestableDataMap {
public:
    HarvestableData* Find(std::string_view key);
    const HarvestableData* Find(std::string_view key) const;
    // Stores a new record under `key`; the key must not be present yet.
    HarvestableData& Insert(std::string key, const HarvestableData& data);
    void Reserve(std::size_t count) { index_.reserve(count); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Entry& entry : entries_)
            fn(entry.key, entry.data);
    }

    // The whole map as a JSON object. Each record's text is kept and written again only when the
    // record changed since, so saving after every harvest hit stays cheap on a large map.
    const std::string& ToJson() const;
    void Clear();

private:
    struct Entry {
        std::string key;
        HarvestableData data;
        mutable std::string text;         ///< "key":{...} as last written
        mutable HarvestableData written;  ///< the values `text` was made from
        mutable bool hasText = false;
    };

    std::deque<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    mutable std::string json_;
    mutable bool jsonCurrent_ = false;
};

struct Progression {
    using TimePoint = std::chrono::system_clock::time_point;

    int onBoardingStep = 0;
    TimePoint savedDateTime{};
    int currentWorldIndex = 0;
    int treeHarvestedCount = 0;
    int stoneHarvestedCount = 0;
    HarvestableDataMap harvestableDataDict;
    std::deque<BuildingData> buildingDataList;  ///< deque: records keep their address as it grows
    std::deque<MoneySaveData> moneySaveDatas;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
        field("onBoardingStep", self.onBoardingStep);
        field("savedDateTime", self.savedDateTime);
        field("currentWorldIndex", self.currentWorldIndex);
        field("treeHarvestedCount", self.treeHarvestedCount);
        field("stoneHarvestedCount", self.stoneHarvestedCount);
        field("harvestableDataDict", self.harvestableDataDict);
        field("buildingDataList", self.buildingDataList);
        field("moneySaveDatas", self.moneySaveDatas);
    }
};

}  // namespace game
