/*
 * Builds the record keys and keeps the harvestable records together with their JSON text. Records
 * sit in a deque in insertion order while a hash index maps each key to its position there, so the
 * two must grow and be cleared together. Look-ups hand out pointers that callers write through
 * without telling the map, so ToJson compares each record with the values last written to find
 * what changed.
 */
#include "game/persistence/SaveRecords.h"

#include "engine/json/RapidJson.h"

#include "game/persistence/SaveJson.h"

namespace game {

// Type number 1 in world 0, area 2, index 14 gives "1_0_2_14"; the separators keep area 1, index
// 12 apart from area 11, index 2.
std::string HarvestableData::KeyOf(HarvestableObjectTypeEnum type, int worldIndex, int areaIndex, int index) {
    std::string key = std::to_string(static_cast<int>(type));
    key += '_';
    key += std::to_string(worldIndex);
    key += '_';
    key += std::to_string(areaIndex);
    key += '_';
    key += std::to_string(index);
    return key;
}

std::string HarvestableData::Key() const {
    return KeyOf(objectType, harvestableObjectWorldIndex, harvestableObjectAreaIndex, harvestableObjectIndex);
}

HarvestableData* HarvestableDataMap::Find(std::string_view key) {
    const auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].data;
}

const HarvestableData* HarvestableDataMap::Find(std::string_view key) const {
    const auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].data;
}

HarvestableData& HarvestableDataMap::Insert(std::string key, const HarvestableData& data) {
    // entries_.size() before the push is the position the new record is about to get. The key is
    // copied here first and moved only afterwards.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), data, {}, {}, false});
    jsonCurrent_ = false;
    return entries_.back().data;
}

namespace {

std::string RecordText(const std::string& key, const HarvestableData& data) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // A lone key is not a JSON value, so the record is written as {"key":{...}} and the braces trimmed.
    writer.StartObject();
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
    save_json::JsonFieldWriter(writer).Write(data);
    writer.EndObject();
    return std::string(buffer.GetString() + 1, buffer.GetSize() - 2);
}

}  // namespace

void HarvestableDataMap::Clear() {
    entries_.clear();
    index_.clear();
    jsonCurrent_ = false;
}

const std::string& HarvestableDataMap::ToJson() const {
    for (const Entry& entry : entries_) {
        if (entry.hasText && entry.written == entry.data)
            continue;
        entry.text = RecordText(entry.key, entry.data);
        entry.written = entry.data;
        entry.hasText = true;
        jsonCurrent_ = false;
    }
    if (!jsonCurrent_) {
        // Two braces plus one comma per record, one more than needed: three records reserve 5
        // characters beyond their texts.
        std::size_t length = 2 + entries_.size();
        for (const Entry& entry : entries_)
            length += entry.text.size();
        json_.clear();
        json_.reserve(length);
        json_ += '{';
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i > 0)
                json_ += ',';
            json_ += entries_[i].text;
        }
        json_ += '}';
        jsonCurrent_ = true;
    }
    return json_;
}

}  // namespace game
