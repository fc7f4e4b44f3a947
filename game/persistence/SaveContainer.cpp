#include "game/persistence/SaveContainer.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <limits>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/json/JsonRead.h"
#include "engine/prefs/Prefs.h"

namespace game {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using JsonValue = rapidjson::Value;

// ---- writing ----------------------------------------------------------------------------------

void WriteBuilding(Writer& writer, const BuildingData& data) {
    writer.StartObject();
    writer.Key("buildingElementType");
    writer.Int(static_cast<int>(data.buildingElementType));
    writer.Key("worldIndex");
    writer.Int(data.worldIndex);
    writer.Key("buildingID");
    writer.Int(data.buildingID);
    writer.Key("level");
    writer.Int(data.level);
    writer.Key("underCrafting");
    writer.Bool(data.underCrafting);
    writer.EndObject();
}

void WriteMoney(Writer& writer, const MoneySaveData& data) {
    writer.StartObject();
    writer.Key("worldIndex");
    writer.Int(data.worldIndex);
    writer.Key("MoneyAmount");
    writer.Int(data.MoneyAmount);
    writer.EndObject();
}

// Writes the progression with an empty harvestable map and returns where in the buffer the map's
// braces start, so the caller can put the cached text of the map there.
std::size_t WriteProgression(Writer& writer, const rapidjson::StringBuffer& buffer, const Progression& progression) {
    writer.StartObject();
    writer.Key("onBoardingStep");
    writer.Int(progression.onBoardingStep);
    writer.Key("savedDateTime");
    const std::string date = FormatLocalDateTime(progression.savedDateTime);
    writer.String(date.data(), static_cast<rapidjson::SizeType>(date.size()));
    writer.Key("currentWorldIndex");
    writer.Int(progression.currentWorldIndex);
    writer.Key("treeHarvestedCount");
    writer.Int(progression.treeHarvestedCount);
    writer.Key("stoneHarvestedCount");
    writer.Int(progression.stoneHarvestedCount);
    writer.Key("harvestableDataDict");
    writer.RawValue("{}", 2, rapidjson::kObjectType);
    const std::size_t mapAt = buffer.GetSize() - 2;  // the writer puts the ':' only with the value
    writer.Key("buildingDataList");
    writer.StartArray();
    for (const BuildingData& building : progression.buildingDataList) WriteBuilding(writer, building);
    writer.EndArray();
    writer.Key("moneySaveDatas");
    writer.StartArray();
    for (const MoneySaveData& money : progression.moneySaveDatas) WriteMoney(writer, money);
    writer.EndArray();
    writer.EndObject();
    return mapAt;
}

// ---- reading ----------------------------------------------------------------------------------

// The member named `key`: the exact match, else the first one equal but for letter case.
const JsonValue* Member(const JsonValue& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    const auto exact = object.FindMember(JsonValue(rapidjson::StringRef(key.data(), key.size())));
    if (exact != object.MemberEnd()) return &exact->value;
    for (const auto& member : object.GetObject()) {
        if (engine::EqualsIgnoringCase(std::string_view(member.name.GetString(), member.name.GetStringLength()), key))
            return &member.value;
    }
    return nullptr;
}

// Each reader leaves the target untouched when the key is missing or holds another kind of value.
void Read(const JsonValue& object, std::string_view key, int& target) {
    const JsonValue* value = Member(object, key);
    if (!value || !value->IsNumber()) return;
    if (value->IsInt()) {
        target = value->GetInt();
    } else if (value->IsDouble()) {
        const double number = value->GetDouble();
        if (number == static_cast<double>(static_cast<long long>(number)) &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            target = static_cast<int>(number);
    }
}

void Read(const JsonValue& object, std::string_view key, bool& target) {
    const JsonValue* value = Member(object, key);
    if (value && value->IsBool()) target = value->GetBool();
}

void Read(const JsonValue& object, std::string_view key, std::string& target) {
    const JsonValue* value = Member(object, key);
    if (value && value->IsString()) target.assign(value->GetString(), value->GetStringLength());
}

template <class Enum>
void ReadEnum(const JsonValue& object, std::string_view key, Enum& target) {
    int number = static_cast<int>(target);
    Read(object, key, number);
    target = static_cast<Enum>(number);
}

void ReadSettings(const JsonValue& object, Settings& settings) {
    Read(object, "isVibrationsOn", settings.isVibrationsOn);
    Read(object, "isSoundsOn", settings.isSoundsOn);
}

HarvestableData ReadHarvestable(const JsonValue& object) {
    HarvestableData data;
    ReadEnum(object, "objectType", data.objectType);
    Read(object, "harvestableObjectWorldIndex", data.harvestableObjectWorldIndex);
    Read(object, "harvestableObjectAreaIndex", data.harvestableObjectAreaIndex);
    Read(object, "harvestableObjectIndex", data.harvestableObjectIndex);
    Read(object, "amountOfResourceLeft", data.amountOfResourceLeft);
    return data;
}

BuildingData ReadBuilding(const JsonValue& object) {
    BuildingData data;
    ReadEnum(object, "buildingElementType", data.buildingElementType);
    Read(object, "worldIndex", data.worldIndex);
    Read(object, "buildingID", data.buildingID);
    Read(object, "level", data.level);
    Read(object, "underCrafting", data.underCrafting);
    return data;
}

MoneySaveData ReadMoney(const JsonValue& object) {
    MoneySaveData data;
    Read(object, "worldIndex", data.worldIndex);
    Read(object, "MoneyAmount", data.MoneyAmount);
    return data;
}

void ReadProgression(const JsonValue& object, Progression& progression) {
    Read(object, "onBoardingStep", progression.onBoardingStep);
    std::string date;
    Read(object, "savedDateTime", date);
    if (!date.empty()) ParseDateTime(date, &progression.savedDateTime);
    Read(object, "currentWorldIndex", progression.currentWorldIndex);
    Read(object, "treeHarvestedCount", progression.treeHarvestedCount);
    Read(object, "stoneHarvestedCount", progression.stoneHarvestedCount);

    if (const JsonValue* map = Member(object, "harvestableDataDict"); map && map->IsObject()) {
        progression.harvestableDataDict.Reserve(map->MemberCount());
        for (const auto& member : map->GetObject()) {
            if (!member.value.IsObject()) continue;
            std::string key(member.name.GetString(), member.name.GetStringLength());
            if (progression.harvestableDataDict.Find(key)) continue;  // a repeated key: the first wins
            progression.harvestableDataDict.Insert(std::move(key), ReadHarvestable(member.value));
        }
    }
    if (const JsonValue* list = Member(object, "buildingDataList"); list && list->IsArray()) {
        for (const JsonValue& item : list->GetArray()) {
            if (item.IsObject()) progression.buildingDataList.push_back(ReadBuilding(item));
        }
    }
    if (const JsonValue* list = Member(object, "moneySaveDatas"); list && list->IsArray()) {
        for (const JsonValue& item : list->GetArray()) {
            if (item.IsObject()) progression.moneySaveDatas.push_back(ReadMoney(item));
        }
    }
}

// ---- dates ------------------------------------------------------------------------------------

bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    if (error != std::errc() || end != text.data() + at + count) return false;
    at += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

SaveContainer::SaveContainer(std::string version, Progression::TimePoint now) : appVersion(std::move(version)) {
    progression.savedDateTime = now;
}

std::string SaveContainer::ToJson() const {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("appVersion");
    writer.String(appVersion.data(), static_cast<rapidjson::SizeType>(appVersion.size()));
    writer.Key("noads");
    writer.Bool(noads);
    writer.Key("isGdprAccepted");
    writer.Bool(isGdprAccepted);
    writer.Key("listenToGdprEvent");
    writer.Bool(listenToGdprEvent);
    writer.Key("isFirstLaunch");
    writer.Bool(isFirstLaunch);
    writer.Key("settings");
    writer.StartObject();
    writer.Key("isVibrationsOn");
    writer.Bool(settings.isVibrationsOn);
    writer.Key("isSoundsOn");
    writer.Bool(settings.isSoundsOn);
    writer.EndObject();
    writer.Key("progression");
    const std::size_t mapAt = WriteProgression(writer, buffer, progression);
    writer.EndObject();

    // The map is most of the document: its text is kept between saves and spliced in whole.
    const std::string& map = progression.harvestableDataDict.ToJson();
    const std::string_view written(buffer.GetString(), buffer.GetSize());
    std::string text;
    text.reserve(written.size() + map.size());
    text.append(written.substr(0, mapAt));
    text.append(map);
    text.append(written.substr(mapAt + 2));
    return text;
}

std::unique_ptr<SaveContainer> SaveContainer::FromJson(std::string_view text, Progression::TimePoint now,
                                                       std::string* error) {
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "the document holds a NUL character";
        return nullptr;
    }
    // Parsed in place on a copy: the strings of the document then need no copies of their own.
    std::string buffer(text);
    rapidjson::Document document;
    document.ParseInsitu(buffer.data());
    if (document.HasParseError()) {
        if (error) {
            *error = std::string("not JSON (") + rapidjson::GetParseError_En(document.GetParseError()) +
                     " at offset " + std::to_string(document.GetErrorOffset()) + ")";
        }
        return nullptr;
    }
    if (!document.IsObject()) {
        if (error) *error = "the document is not a JSON object";
        return nullptr;
    }

    auto container = std::make_unique<SaveContainer>(std::string(), now);
    Read(document, "appVersion", container->appVersion);
    Read(document, "noads", container->noads);
    Read(document, "isGdprAccepted", container->isGdprAccepted);
    Read(document, "listenToGdprEvent", container->listenToGdprEvent);
    Read(document, "isFirstLaunch", container->isFirstLaunch);
    if (const JsonValue* settings = Member(document, "settings")) ReadSettings(*settings, container->settings);
    if (const JsonValue* progression = Member(document, "progression"))
        ReadProgression(*progression, container->progression);
    return container;
}

void SaveContainer::Save(engine::Prefs& prefs) const { prefs.SetString(kStorageKey, ToJson()); }

std::unique_ptr<SaveContainer> SaveContainer::Load(const engine::Prefs& prefs, Progression::TimePoint now,
                                                   std::string* error) {
    return FromJson(prefs.GetString(kStorageKey), now, error);
}

std::string FormatLocalDateTime(Progression::TimePoint time) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto ticks = duration_cast<duration<long long, std::ratio<1, 10'000'000>>>(time - seconds).count();
    const std::time_t whole = system_clock::to_time_t(seconds);
    std::tm local{};
    localtime_r(&whole, &local);
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    const char sign = offsetMinutes < 0 ? '-' : '+';
    const int offset = (offsetMinutes < 0 ? -offsetMinutes : offsetMinutes) % (24 * 60);

    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ticks), sign, offset / 60, offset % 60);
    return text;
}

bool ParseDateTime(std::string_view text, Progression::TimePoint* time) {
    using namespace std::chrono;
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second))
        return false;

    long long ticks = 0;  // 100 ns units
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (digits < 7) ticks = ticks * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return false;
        for (int i = digits; i < 7; ++i) ticks *= 10;
    }

    int offsetMinutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int hours, minutes;
        if (!ReadDigits(text, at, 2, hours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minutes))
            return false;
        offsetMinutes = sign * (hours * 60 + minutes);
    } else {
        return false;  // a local time without its offset cannot be placed
    }
    if (at != text.size()) return false;

    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return false;
    const auto utc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
    *time = time_point_cast<system_clock::duration>(utc) +
            duration_cast<system_clock::duration>(duration<long long, std::ratio<1, 10'000'000>>(ticks));
    return true;
}

}  // namespace game
