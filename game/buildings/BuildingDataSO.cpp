/*
 * Builds building definitions from JSON content and maps building kinds to and from their content
 * names. BuildingDataSO::FromJson reads the texts, kind and pricing condition, then passes the
 * level and area tables to ReadLevels, which calls BuildingLevelData::FromJson for each entry. Bad
 * content is reported through Fail on the field concerned, so the checks here are what later index
 * lookups and reads of the first cost unit rely on.
 */
#include "game/buildings/BuildingDataSO.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/json/JsonField.h"

namespace game {
namespace {

// Serves both directions, ReadType and BuildingElementTypeName. The array size must match the
// number of entries: a larger size would leave null names, which the string comparison in ReadType
// cannot take.
constexpr std::array<std::pair<BuildingElementTypeEnum, const char*>, 10> kTypeNames{{
    {BuildingElementTypeEnum::WoodReserve, "WoodReserve"},
    {BuildingElementTypeEnum::StoneReserve, "StoneReserve"},
    {BuildingElementTypeEnum::Axe, "Axe"},
    {BuildingElementTypeEnum::Pickaxe, "Pickaxe"},
    {BuildingElementTypeEnum::Workbench, "Workbench"},
    {BuildingElementTypeEnum::Fireplace, "Fireplace"},
    {BuildingElementTypeEnum::Fence, "Fence"},
    {BuildingElementTypeEnum::Flowers, "Flowers"},
    {BuildingElementTypeEnum::ToothBones, "ToothBones"},
    {BuildingElementTypeEnum::House, "House"},
}};

// The match is exact and case-sensitive. Fail must not return, as no value follows it; the same
// holds in ReadCondition.
BuildingElementTypeEnum ReadType(const engine::JsonField& field) {
    const std::string name = field.As<std::string>();
    for (const auto& [type, text] : kTypeNames) {
        if (name == text)
            return type;
    }
    field.Fail("no building kind '" + name + "'");
}

BuildingDataSO::ConditionTypeEnum ReadCondition(const engine::JsonField& field) {
    const std::string name = field.As<std::string>();
    if (name == "Area")
        return BuildingDataSO::ConditionTypeEnum::Area;
    if (name == "Level")
        return BuildingDataSO::ConditionTypeEnum::Level;
    field.Fail("expected \"Area\" or \"Level\"");
}

// Keeps content order, because an entry's position is its level or area index. An empty table
// gives an empty vector, and the caller decides whether that is allowed.
std::vector<BuildingDataSO::BuildingLevelData> ReadLevels(const engine::JsonField& table,
                                                          const ResourceDataLookup& find) {
    std::vector<BuildingDataSO::BuildingLevelData> levels;
    const std::size_t count = table.size();
    levels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        levels.push_back(BuildingDataSO::BuildingLevelData::FromJson(table[i], find));
    }
    return levels;
}

}  // namespace

const char* BuildingElementTypeName(BuildingElementTypeEnum type) {
    for (const auto& [kind, text] : kTypeNames) {
        if (kind == type)
            return text;
    }
    // Reached only for a value that has no row in the table.
    return "";
}

BuildingDataSO::BuildingLevelData BuildingDataSO::BuildingLevelData::FromJson(
    const engine::JsonField& json, const ResourceDataLookup& find) {
    BuildingLevelData level;
    const engine::JsonField cost = json["resourceCost"];
    level.resourceCost = ResourceNeedSet::NeedData::FromJson(cost, find);
    // Failing on the cost field ties the error to resourceCost. The craft list shows the front
    // unit as the price, so an empty list is refused here.
    if (level.resourceCost.resourcesNeeds.empty())
        cost.Fail("needs at least one resource unit");
    level.moneyReward = json.Or("moneyReward", 0);
    return level;
}

BuildingDataSO BuildingDataSO::FromJson(const engine::JsonField& json, const ResourceDataLookup& find) {
    BuildingDataSO data;
    data.publicNameTitle = json["publicNameTitle"].As<std::string>();
    // Falls back to the title just read, so publicNameTitle has to be read first; farDescription
    // depends on description in the same way.
    data.eventNameTitle = json.Or<std::string>("eventNameTitle", data.publicNameTitle);
    data.description = json.Or<std::string>("description", "");
    data.farDescription = json.Or<std::string>("farDescription", data.description);
    data.buildingIcon = json.Or<std::string>("buildingIcon", "");
    data.buildingElementTypeEnum = ReadType(json["buildingElementTypeEnum"]);
    const std::optional<engine::JsonField> condition = json.Find("conditionType");
    // Content that names no condition is priced by level.
    data.conditionType = condition ? ReadCondition(*condition) : ConditionTypeEnum::Level;

    const engine::JsonField levels = json["levelDatas"];
    data.levelDatas = ReadLevels(levels, find);
    // Required for area pricing too, since LevelCount, CanBeCrafted and IsMaxed all use this
    // table: two entries mean a building is maxed at level 2.
    if (data.levelDatas.empty())
        levels.Fail("needs at least one level");
    const std::optional<engine::JsonField> areas = json.Find("areaDatas");
    if (areas)
        data.areaDatas = ReadLevels(*areas, find);
    // Checked after the optional table is read, so a missing areaDatas and an empty one fail
    // alike. A building priced by level may leave it out.
    if (data.conditionType == ConditionTypeEnum::Area && data.areaDatas.empty())
        json.Fail("areaDatas: a building priced by area needs at least one area entry");
    return data;
}

}  // namespace game
