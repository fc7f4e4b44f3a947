#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/RapidJson.h"

#include "game/services/SerializableDateTime.h"

namespace game {

struct StratProgression {
    int stratLvl = 0;
    int totalTimesCompleted = 0;  ///< [>= 0]

    friend bool operator==(const StratProgression&, const StratProgression&) = default;
};

struct PlayerDatas {
    int nbrOfDeaths = 0;           ///< [>= 0]
    float lastTimeOfDeath = 0.0f;  ///< seconds

    friend bool operator==(const PlayerDatas&, const PlayerDatas&) = default;
};

// The play-time counters the analytics emitter keeps between runs, stored as JSON under kStorageKey.
struct TrackedDatas {
    static constexpr std::string_view kStorageKey = "Studio.TrackedDatas";

    // Seconds held in double: an idle game runs for hundreds of hours, and a float that large no
    // longer takes in a 1/60 s frame (past 2^19 s the sum stops growing altogether).
    double timePlayed = 0.0;         ///< real seconds played, all runs [>= 0]
    double timeSessionPlayed = 0.0;  ///< real seconds played in this run [>= 0]
    SerializableDateTime lastDateConnection;
    int totalDailySession = 0;  ///< [>= 0]
    std::vector<StratProgression> li_StratProgression;
    PlayerDatas playerDatas;

    // Reads a stored record: keys match exactly, else ignoring letter case; a missing key or one
    // holding the wrong kind of value keeps the default; unknown keys are ignored. Nothing when the
    // text is not a JSON object.
    static std::optional<TrackedDatas> FromJson(std::string_view text);

    friend bool operator==(const TrackedDatas&, const TrackedDatas&) = default;
};

// Writes the record in its stored form into a buffer it keeps, so writing it every frame allocates
// nothing once the buffer has grown to the record's size. Only the two play times change from frame
// to frame: the text after them is kept from the last write and joined on while the rest is the
// same.
class TrackedDatasWriter {
public:
    // Valid until the next call.
    std::string_view Write(const TrackedDatas& datas);

private:
    void WriteTimes(const TrackedDatas& datas);
    void WriteRest(const TrackedDatas& datas);
    bool SameRest(const TrackedDatas& datas) const;

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_{buffer_};  ///< kept: its nesting stack is reused too
    std::optional<TrackedDatas> restOf_;  ///< the record the kept rest was written from
    std::string rest_;                    ///< the text after the play times, to the closing brace
};

}  // namespace game
