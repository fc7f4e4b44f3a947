#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include <rapidjson/stringbuffer.h>

#include "game/services/AnalyticsService.h"

namespace engine {
class Clock;
}

namespace game {

// The file the file sink appends to, inside the data directory.
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

// Appends each design event as one JSON object on a line of its own:
//     {"t":12.5,"name":"Playtime:TimeSessionPlayed:InSeconds:10","value":0}
// t is the clock's real (unscaled) time in seconds since the run started: play time is counted in
// real time too, and a headless run simulates that time, so the same run writes the same lines.
// Each line is flushed at once, so a killed process keeps every event sent before it died.
class FileAnalyticsService : public AnalyticsService {
public:
    // Opens (or creates) the file in `dataDirectory` for appending; throws std::runtime_error naming
    // the file when it cannot. The clock must outlive the service.
    FileAnalyticsService(const std::filesystem::path& dataDirectory, const engine::Clock& clock);

    void DesignEvent(std::string_view name, float value) override;

    const std::filesystem::path& path() const { return path_; }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path path_;
    const engine::Clock* clock_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    rapidjson::StringBuffer line_;  ///< reused between events
    bool reportedFailure_ = false;  ///< a full disk is told once, not once per event
};

}  // namespace game
