#pragma once

// The save document's two directions side by side: JsonFieldWriter writes a record's field list
// (the records' `Fields`), JsonFieldReader reads the same list back. Each field type has one
// overload in each, next to each other, so what is written is exactly what is read.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/RapidJson.h"

#include "engine/json/JsonRead.h"
#include "game/core/GameTypes.h"
#include "game/persistence/SaveRecords.h"

namespace game {

std::string FormatLocalDateTime(Progression::TimePoint time);
bool ParseDateTime(std::string_view text, Progression::TimePoint* time);

namespace save_json {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using JsonValue = rapidjson::Value;

// The values each stored enumeration may take.
template <class Enum>
struct EnumRange;
template <>
struct EnumRange<HarvestableObjectTypeEnum> {
    static constexpr int kFirst = 0, kLast = 1;
};
template <>
struct EnumRange<BuildingElementTypeEnum> {
    static constexpr int kFirst = 0, kLast = 9;
};

template <class T>
concept Record = requires(T& record) {
    T::Fields(record, [](const char*, auto&) {});
};

// --- writing ------------------------------------------------------------------------------------

class JsonFieldWriter {
public:
    explicit JsonFieldWriter(Writer& writer) : writer_(&writer) {}

    template <class T>
    void operator()(const char* key, const T& value) {
        writer_->Key(key);
        Write(value);
    }

    void Write(int value) { writer_->Int(value); }
    void Write(bool value) { writer_->Bool(value); }
    void Write(const std::string& value) {
        writer_->String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Write(Enum value) { writer_->Int(static_cast<int>(value)); }
    void Write(const Progression::TimePoint& value) { Write(FormatLocalDateTime(value)); }
    // The map is most of the document: its cached text goes in whole.
    void Write(const HarvestableDataMap& map) {
        const std::string& text = map.ToJson();
        writer_->RawValue(text.data(), text.size(), rapidjson::kObjectType);
    }
    template <Record R>
    void Write(const R& record) {
        writer_->StartObject();
        R::Fields(record, *this);
        writer_->EndObject();
    }
    template <Record R>
    void Write(const std::deque<R>& records) {
        writer_->StartArray();
        for (const R& record : records)
            Write(record);
        writer_->EndArray();
    }

private:
    Writer* writer_;
};

// --- reading ------------------------------------------------------------------------------------

// Reads into a record that starts with its defaults: a missing key keeps its default, an unknown
// one is ignored, a known one holding something else stops the reading with a reason that names
// it (failed() then holds, and the record is to be thrown away).
class JsonFieldReader {
public:
    template <class T>
    void operator()(const char* key, T& target) {
        if (failed())
            return;
        const JsonValue* value = Member(*object_, key);
        if (!value)
            return;
        path_.push_back(key);
        Read(*value, target);
        path_.pop_back();
    }

    template <Record R>
    void ReadRoot(const JsonValue& value, R& record) {
        Read(value, record);
    }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    void Fail(const std::string& reason) {
        if (failed())
            return;
        std::string where;
        for (const std::string& step : path_) {
            if (!where.empty() && step.front() != '[')
                where += '.';
            where += step;
        }
        error_ = (where.empty() ? "the document" : where) + ": " + reason;
    }

    void Read(const JsonValue& value, int& target) {
        if (value.IsInt()) {
            target = value.GetInt();
            return;
        }
        // A whole number written with a fraction ("3.0") is still that number; the range is
        // checked before the cast, which would be undefined outside it.
        if (value.IsDouble()) {
            const double number = value.GetDouble();
            if (std::isfinite(number) && number == std::trunc(number) &&
                number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                target = static_cast<int>(number);
                return;
            }
        }
        Fail("must be a whole number from -2147483648 to 2147483647");
    }
    void Read(const JsonValue& value, bool& target) {
        if (!value.IsBool())
            return Fail("must be true or false");
        target = value.GetBool();
    }
    void Read(const JsonValue& value, std::string& target) {
        if (!value.IsString())
            return Fail("must be a text");
        target.assign(value.GetString(), value.GetStringLength());
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Read(const JsonValue& value, Enum& target) {
        int number = 0;
        Read(value, number);
        if (failed())
            return;
        if (number < EnumRange<Enum>::kFirst || number > EnumRange<Enum>::kLast) {
            return Fail("must be a number from " + std::to_string(EnumRange<Enum>::kFirst) + " to " +
                        std::to_string(EnumRange<Enum>::kLast));
        }
        target = static_cast<Enum>(number);
    }
    // Nothing reads the date back as progress: one that cannot be placed reads as absent.
    void Read(const JsonValue& value, Progression::TimePoint& target) {
        Progression::TimePoint parsed;
        if (value.IsString() &&
            ParseDateTime(std::string_view(value.GetString(), value.GetStringLength()), &parsed)) {
            target = parsed;
        }
    }
    void Read(const JsonValue& value, HarvestableDataMap& map) {
        if (!RequireObject(value))
            return;
        map.Reserve(value.MemberCount());
        for (const auto& member : value.GetObject()) {
            std::string key(member.name.GetString(), member.name.GetStringLength());
            if (map.Find(key))
                return Fail("the key \"" + key + "\" is given twice");
            HarvestableData data;
            path_.push_back(key);
            Read(member.value, data);
            path_.pop_back();
            if (failed())
                return;
            map.Insert(std::move(key), data);
        }
    }
    template <Record R>
    void Read(const JsonValue& value, R& record) {
        if (!RequireObject(value) || !RequireUniqueKeys(value))
            return;
        const JsonValue* outer = object_;
        object_ = &value;
        R::Fields(record, *this);
        object_ = outer;
    }
    template <Record R>
    void Read(const JsonValue& value, std::deque<R>& records) {
        if (!value.IsArray())
            return Fail("must be a list");
        const auto items = value.GetArray();
        for (rapidjson::SizeType i = 0; i < items.Size() && !failed(); ++i) {
            path_.push_back("[" + std::to_string(i) + "]");
            R record;
            Read(items[i], record);
            if (!failed())
                records.push_back(record);
            path_.pop_back();
        }
    }

    bool RequireObject(const JsonValue& value) {
        if (value.IsObject())
            return true;
        Fail("must be an object");
        return false;
    }
    // Two values under one key leave it unclear which one was meant: such a record is damage.
    bool RequireUniqueKeys(const JsonValue& object) {
        std::vector<std::string_view> keys;
        keys.reserve(object.MemberCount());
        for (const auto& member : object.GetObject())
            keys.emplace_back(member.name.GetString(), member.name.GetStringLength());
        std::sort(keys.begin(), keys.end());
        const auto twice = std::adjacent_find(keys.begin(), keys.end());
        if (twice == keys.end())
            return true;
        Fail("the key \"" + std::string(*twice) + "\" is given twice");
        return false;
    }

    // The member named `key`: the exact match, else the first one equal but for letter case.
    static const JsonValue* Member(const JsonValue& object, std::string_view key) {
        const auto exact = object.FindMember(JsonValue(rapidjson::StringRef(key.data(), key.size())));
        if (exact != object.MemberEnd())
            return &exact->value;
        for (const auto& member : object.GetObject()) {
            if (engine::EqualsIgnoringCase(
                    std::string_view(member.name.GetString(), member.name.GetStringLength()), key))
                return &member.value;
        }
        return nullptr;
    }

    const JsonValue* object_ = nullptr;
    std::deque<std::string> path_;
    std::string error_;
};

}  // namespace save_json
}  // namespace game
