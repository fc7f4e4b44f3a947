/*
 * Holds an upgrade track: a table of values and prices, with currentLevel as the index into it.
 * FromJson builds the track, Bind connects it to a scene, and Init loads the stored level. Buy and
 * ForceUpgrade both go through GainLevel, which saves the new level and publishes its value and
 * price through the scene's observables.
 */
#include "game/progression/UpgradeData.h"

#include <algorithm>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/json/JsonField.h"
#include "engine/observable/Observable.h"
#include "engine/prefs/Prefs.h"
#include "game/economy/MoneyManager.h"
#include "game/persistence/GameAction.h"
#include "game/services/StudioAnalytics.h"

namespace game {
namespace {

std::string NonEmptyText(const engine::JsonField& json, std::string_view key) {
    const engine::JsonField field = json[key];
    std::string text = field.As<std::string>();
    if (text.empty())
        field.Fail("must not be empty");
    return text;
}

}  // namespace

std::unique_ptr<UpgradeData> UpgradeData::FromJson(const engine::JsonField& json) {
    auto track = std::make_unique<UpgradeData>();
    track->playerPrefName = NonEmptyText(json, "playerPrefName");
    track->floatScriptableDataName = NonEmptyText(json, "floatScriptableData");
    track->priceIntDataName = NonEmptyText(json, "priceIntData");
    track->publicNameTitle = json.Or<std::string>("publicNameTitle", "");
    track->upgrade_iconSprite = json.Or<std::string>("upgrade_iconSprite", "");
    track->valueSuffix = json.Or<std::string>("valueSuffix", "");
    track->previewSuffixText = json.Or<std::string>("previewSuffixText", "");
    track->isPercentage = json.Or("isPercentage", false);

    const engine::JsonField levels = json["ugradeLevels"];
    // Levels are clamped to the last row, so a track needs at least one.
    if (levels.size() == 0)
        levels.Fail("must hold at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const engine::JsonField row = levels[i];
        // A percentage track shows 100 / value - 100: its values are time factors above 0.
        const float value =
            track->isPercentage ? row["upgradeDataValue"].Above(0.0f) : row["upgradeDataValue"].As<float>();
        track->ugradeLevels.push_back({value, row["upgradePrice"].AtLeast(0)});
    }
    return track;
}

// Comes before Init, as an unbound track publishes and stores nothing. The pointers kept here
// belong to the scene, which must outlive their use.
void UpgradeData::Bind(engine::Scene& scene) {
    scene_ = &scene;
    floatScriptableData_ = &scene.observables().Float(floatScriptableDataName);
    priceIntData_ = &scene.observables().Int(priceIntDataName);
}

engine::Prefs* UpgradeData::prefs() const {
    return scene_ ? scene_->prefs() : nullptr;
}

void UpgradeData::Init() {
    const std::string key = LevelKey();
    engine::Prefs* store = prefs();
    if (store && store->HasKey(key)) {
        // A stored 7 in a track of 5 rows becomes 4 in the clamp below.
        currentLevel = store->GetInt(key);
    } else {
        currentLevel = 0;
        if (store)
            store->SetInt(key, 0);
    }
    // Clamped in memory only: the stored value is rewritten with the next level gained.
    currentLevel = std::clamp(currentLevel, 0, std::max(rowCount() - 1, 0));
    UpdateValue();
    UpdatePrice();
}

bool UpgradeData::IsBuyable() const {
    const MoneyManager* money = MoneyManager::Instance;
    return !isMaxed() && money && money->HasMoney(static_cast<float>(CurrentPrice()));
}

void UpgradeData::Buy() {
    // Every caller tests the top first; one that did not would pay for a level that does not exist.
    if (isMaxed())
        return;
    MoneyManager* money = MoneyManager::Instance;
    if (!money)
        return;
    // The money spent and the level gained are stored together, at once: a kill never refunds one.
    std::optional<GameAction> action;
    // Held in an optional because it needs a scene; it lives to the end of the method and so spans
    // both the payment and the new level.
    if (scene_)
        action.emplace(*scene_);
    // The price sits in the row being left: with prices 10 and 20, going from level 0 to 1 costs
    // 10. If the spending fails, the level stays.
    if (money->HasMoneyThenSpend(CurrentPrice()))
        GainLevel();
}

// Raises the level without touching the money.
void UpgradeData::ForceUpgrade() {
    if (!isMaxed())
        GainLevel();
}

// Callers must have ruled out the top level, since the increment is not checked here.
void UpgradeData::GainLevel() {
    if (StudioAnalytics* analytics = StudioAnalytics::Instance) {
        // Sent before the increment, so it reports the level being left.
        analytics->TrackCharacterUpgrades(playerPrefName, currentLevel);
    }
    ++currentLevel;
    UpdateValue();
    UpdatePrice();
    if (engine::Prefs* store = prefs())
        store->SetInt(LevelKey(), currentLevel);
    // Comes last, so listeners find the new level, value and price already in place.
    onUpgrade.Invoke();
}

void UpgradeData::Reset() {
    currentLevel = 0;
    if (engine::Prefs* store = prefs())
        store->SetInt(LevelKey(), currentLevel);
}

void UpgradeData::UpdateValue() {
    const UpgradeStructure* row = Row(currentLevel);
    // Without a row or a bound observable, the last published value stands.
    if (row && floatScriptableData_)
        floatScriptableData_->Set(row->upgradeDataValue);
}

void UpgradeData::UpdatePrice() {
    const UpgradeStructure* row = Row(currentLevel);
    if (row && priceIntData_)
        priceIntData_->Set(row->upgradePrice);
}

float UpgradeData::GetValueByLevel(int level) const {
    if (ugradeLevels.empty())
        return 0.0f;
    // The clamp lets a button ask for the level after the top one; it gets the top row's value.
    return ugradeLevels[static_cast<std::size_t>(std::clamp(level, 0, rowCount() - 1))].upgradeDataValue;
}

float UpgradeData::GetScriptableDataValue() const {
    return floatScriptableData_ ? floatScriptableData_->value() : 0.0f;
}

float UpgradeData::GetPercentCompletion() const {
    if (rowCount() <= 1)
        return 1.0f;  // a single row is the top already
    // In a track of 5 rows, level 2 gives 2 / 4 = 0.5 and level 4 gives 1.
    return static_cast<float>(currentLevel) / static_cast<float>(rowCount() - 1);
}

std::string UpgradeData::GetLevelTextDisplay() const {
    // Levels count from 0 inside, so a fresh track reads "Lv.1".
    return "Lv." + std::to_string(currentLevel + 1);
}

int UpgradeData::CurrentPrice() const {
    const UpgradeStructure* row = Row(currentLevel);
    return row ? row->upgradePrice : 0;
}

// Returns null outside the table instead of clamping, so callers must test the result.
const UpgradeData::UpgradeStructure* UpgradeData::Row(int level) const {
    if (level < 0 || level >= rowCount())
        return nullptr;
    return &ugradeLevels[static_cast<std::size_t>(level)];
}

}  // namespace game
