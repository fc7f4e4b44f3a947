/*
 * Turns the play-time record into JSON text and back. The writer formats the two play times on
 * every call, then either joins on the tail it kept or writes that tail anew and keeps it with a
 * copy of the record it came from. This works because the play times are the first keys, so
 * everything after them forms one unbroken stretch of text. Reading starts from a default record
 * and replaces the fields the text supplies.
 */
#include "game/services/TrackedDatas.h"

#include <bit>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "game/services/JsonNumber.h"

namespace game {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Key(Writer& writer, std::string_view key) {
    writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

template <class T>
void Read(const nlohmann::json& object, std::string_view key, T& field) {
    // The field's present value is the fallback, so a key that can't be read leaves the default
    // from the struct in place.
    field = engine::ReadOr<T>(object, key, field);
}

void ReadDate(const nlohmann::json& object, SerializableDateTime& date) {
    Read(object, "longTimeTicks", date.longTimeTicks);
}

void ReadStrat(const nlohmann::json& object, StratProgression& strat) {
    Read(object, "stratLvl", strat.stratLvl);
    Read(object, "totalTimesCompleted", strat.totalTimesCompleted);
}

void ReadPlayer(const nlohmann::json& object, PlayerDatas& player) {
    Read(object, "nbrOfDeaths", player.nbrOfDeaths);
    Read(object, "lastTimeOfDeath", player.lastTimeOfDeath);
}

}  // namespace

std::string_view TrackedDatasWriter::Write(const TrackedDatas& datas) {
    buffer_.Clear();
    // Needed on each call: when the kept tail is joined on, its closing brace bypasses the writer,
    // which still believes the object is open. Reset drops that nesting before the next
    // StartObject.
    writer_.Reset(buffer_);
    WriteTimes(datas);
    if (SameRest(datas)) {
        // Push makes room at the end of the buffer and the copy fills it. The kept text starts
        // with the comma after the second play time, so the halves meet as valid JSON.
        char* const end = buffer_.Push(rest_.size());
        rest_.copy(end, rest_.size());
    } else {
        // Marks where the play times end; what WriteRest adds from here on, leading comma
        // included, becomes the kept tail.
        const std::size_t times = buffer_.GetSize();
        WriteRest(datas);
        rest_.assign(buffer_.GetString() + times, buffer_.GetSize() - times);
        restOf_ = datas;
    }
    return {buffer_.GetString(), buffer_.GetSize()};
}

// Compares the fields WriteRest writes and leaves out the play times, which differ nearly every
// frame. A field added to WriteRest must be compared here too, or a change to it alone would be
// stored with the old text. Before the first write restOf_ is empty and the answer is false.
bool TrackedDatasWriter::SameRest(const TrackedDatas& datas) const {
    return restOf_ && restOf_->lastDateConnection == datas.lastDateConnection &&
           restOf_->totalDailySession == datas.totalDailySession &&
           restOf_->li_StratProgression == datas.li_StratProgression &&
           restOf_->playerDatas.nbrOfDeaths == datas.playerDatas.nbrOfDeaths &&
           std::bit_cast<std::uint32_t>(restOf_->playerDatas.lastTimeOfDeath) ==
               std::bit_cast<std::uint32_t>(datas.playerDatas.lastTimeOfDeath);  // -0 is written apart
}

// Leaves the object open; WriteRest or the kept tail closes it.
void TrackedDatasWriter::WriteTimes(const TrackedDatas& datas) {
    Writer& writer = writer_;
    writer.StartObject();
    Key(writer, "timePlayed");
    WriteShortestNumber(writer, datas.timePlayed);
    Key(writer, "timeSessionPlayed");
    WriteShortestNumber(writer, datas.timeSessionPlayed);
}

// Must follow WriteTimes on the same writer, which then puts the comma before the first key here.
void TrackedDatasWriter::WriteRest(const TrackedDatas& datas) {
    Writer& writer = writer_;
    Key(writer, "lastDateConnection");
    writer.StartObject();
    Key(writer, "longTimeTicks");
    writer.Int64(datas.lastDateConnection.longTimeTicks);
    writer.EndObject();
    Key(writer, "totalDailySession");
    writer.Int(datas.totalDailySession);
    Key(writer, "li_StratProgression");
    writer.StartArray();
    for (const StratProgression& strat : datas.li_StratProgression) {
        writer.StartObject();
        Key(writer, "stratLvl");
        writer.Int(strat.stratLvl);
        Key(writer, "totalTimesCompleted");
        writer.Int(strat.totalTimesCompleted);
        writer.EndObject();
    }
    writer.EndArray();
    Key(writer, "playerDatas");
    writer.StartObject();
    Key(writer, "nbrOfDeaths");
    writer.Int(datas.playerDatas.nbrOfDeaths);
    Key(writer, "lastTimeOfDeath");
    WriteShortestNumber(writer, datas.playerDatas.lastTimeOfDeath);
    writer.EndObject();
    // Closes the object that WriteTimes opened.
    writer.EndObject();
}

std::optional<TrackedDatas> TrackedDatas::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object
    // either, so the one check below covers both cases.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object())
        return std::nullopt;

    TrackedDatas datas;
    Read(document, "timePlayed", datas.timePlayed);
    Read(document, "timeSessionPlayed", datas.timeSessionPlayed);
    if (const nlohmann::json* date = engine::FindKey(document, "lastDateConnection")) {
        ReadDate(*date, datas.lastDateConnection);
    }
    Read(document, "totalDailySession", datas.totalDailySession);
    if (const nlohmann::json* strats = engine::FindKey(document, "li_StratProgression");
        strats && strats->is_array()) {
        for (const nlohmann::json& element : *strats) {
            // The entry is added before it is read, so an element without either key still counts,
            // as zeros, and the stored order is kept.
            ReadStrat(element, datas.li_StratProgression.emplace_back());
        }
    }
    if (const nlohmann::json* player = engine::FindKey(document, "playerDatas"))
        ReadPlayer(*player, datas.playerDatas);
    return datas;
}

}  // namespace game
