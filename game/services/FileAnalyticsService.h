#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/json/RapidJson.h"

#include "game/services/AnalyticsService.h"

namespace engine {
class Clock;
}

namespace game {

// The file the file sink appends to, inside the data directory.
inline constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";
#ifdef __EMSCRIPTEN__
// A browser stores a changed file whole at each write-back of the data directory, every few
// seconds: there the files stay small.
inline constexpr std::uintmax_t kAnalyticsRotateBytes = 256u << 10;
#else
inline constexpr std::uintmax_t kAnalyticsRotateBytes = 5u << 20;
#endif

// Appends each design event as one JSON object on a line of its own:
//     {"t":12.5,"name":"Playtime:TimeSessionPlayed:InSeconds:10","value":0}
// t is the clock's real (unscaled) time in seconds since the run started: play time is counted in
// real time too, and a headless run simulates that time, so the same run writes the same lines.
// Each line is flushed at once, so a killed process keeps every event sent before it died.
// At kRotateBytes the file becomes analytics.jsonl.1 (and that one .2; the older one goes), so a
// year of play keeps at most three files of 5 MiB (256 KiB in the browser). An event that cannot be written
// is lost, never the game: the first loss is told on stderr, and a file that cannot be opened is tried again.
class FileAnalyticsService : public AnalyticsService {
public:
    static constexpr std::uintmax_t kRotateBytes = kAnalyticsRotateBytes;
    static constexpr int kKeptGenerations = 2;  ///< old files kept beside the current one

    // Opens (or creates) the file in `dataDirectory` for appending. The clock must outlive the service.
    FileAnalyticsService(const std::filesystem::path& dataDirectory, const engine::Clock& clock);

    void DesignEvent(std::string_view name, float value) override;

    const std::filesystem::path& path() const { return path_; }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    bool Open();
    void Rotate();
    void ReportFailure(const char* what);

    std::filesystem::path path_;
    const engine::Clock* clock_;
    std::unique_ptr<std::FILE, CloseFile> file_;  ///< null while it cannot be opened
    std::uintmax_t size_ = 0;                     ///< bytes in the current file
    rapidjson::StringBuffer line_;                ///< reused between events
    bool reportedFailure_ = false;                ///< a full disk is told once, not once per event
};

}  // namespace game
