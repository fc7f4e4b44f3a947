#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/observable/ObservableValue.h"

namespace engine {
class JsonField;
class Prefs;
class Scene;
}  // namespace engine

namespace game {

// One upgrade track: a level table, the level reached, and two shared values that publish the
// current level's stat and price. Consumers read the published stat, never the level, so a stat
// driven by a track and one set by hand look the same to them.
class UpgradeData {
public:
    // One row of the level table: row i belongs to level i.
    struct UpgradeStructure {
        float upgradeDataValue = 0.0f;  ///< the stat while the track is at this level
        int upgradePrice = 0;  ///< [>= 0] the price of the next level; the top row's is never charged
    };

    UpgradeData() = default;
    UpgradeData(const UpgradeData&) = delete;
    UpgradeData& operator=(const UpgradeData&) = delete;

    // Reads a track from content; a bad value throws engine::ContentError naming file and field.
    static std::unique_ptr<UpgradeData> FromJson(const engine::JsonField& json);

    // --- editor data ------------------------------------------------------------------------
    std::string floatScriptableDataName;         ///< the bank's float value that receives the stat
    std::string priceIntDataName;                ///< the bank's integer value that receives the price
    std::vector<UpgradeStructure> ugradeLevels;  ///< [>= 1 row] levels 0 to rows - 1
    std::string publicNameTitle;
    std::string upgrade_iconSprite;
    std::string playerPrefName;  ///< stem of the stored level's key, and the name analytics reports
    std::string valueSuffix;
    std::string previewSuffixText;
    bool isPercentage = false;

    // --- run time ---------------------------------------------------------------------------
    int currentLevel = 0;       ///< [0, rows - 1] once Init ran
    engine::Event<> onUpgrade;  ///< after each level gained, once value, price and key are up to date

    // Takes the published values from the scene's bank by their names, so a consumer that asks the
    // bank for the same name shares the value, and stores the level in the scene's store. Binding
    // again (each world load) changes nothing.
    void Bind(engine::Scene& scene);

    // Loads the stored level (storing 0 on a first run), clamps it into the table and publishes.
    void Init();
    // Below the top and the money account holds the current price.
    bool IsBuyable() const;
    // Spends the current price when the account holds it, then gains a level.
    void Buy();
    void ForceUpgrade();
    // Back to level 0, stored; the published values keep the old level's until the next Init.
    void Reset();
    void UpdateValue();
    void UpdatePrice();

    // The row's stat; a level outside the table reads the nearest row (0 for an empty table).
    float GetValueByLevel(int level) const;
    float GetScriptableDataValue() const;
    int GetLevel() const { return currentLevel; }
    bool isMaxed() const { return currentLevel >= rowCount() - 1; }
    bool isAboutToBeMaxed() const { return isMaxed(); }
    float GetPercentCompletion() const;
    std::string GetLevelTextDisplay() const;  ///< "Lv.1" at level 0
    int CurrentPrice() const;

    const std::string& ValueSuffix() const { return valueSuffix; }
    const std::string& PreviewSuffixText() const { return previewSuffixText; }
    bool IsPercentage() const { return isPercentage; }
    engine::ObservableFloat* FloatScriptableData() const { return floatScriptableData_; }
    engine::ObservableInt* PriceIntData() const { return priceIntData_; }

    std::string LevelKey() const { return playerPrefName + "_LEVEL"; }

private:
    int rowCount() const { return static_cast<int>(ugradeLevels.size()); }
    const UpgradeStructure* Row(int level) const;
    engine::Prefs* prefs() const;
    void GainLevel();

    engine::Scene* scene_ = nullptr;
    engine::ObservableFloat* floatScriptableData_ = nullptr;
    engine::ObservableInt* priceIntData_ = nullptr;
};

}  // namespace game
