/*
 * Appends analytics events to a file as JSON lines and rotates it by size. Each event is built in
 * a reused buffer, the file is reopened or rotated if needed, and the line is written and flushed.
 * The running size must follow the bytes written, as it alone decides when to rotate.
 */
#include "game/services/FileAnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/json/RapidJson.h"

#include "engine/core/Clock.h"
#include "game/services/JsonNumber.h"

namespace game {
namespace {

// Appends to the file name instead of adding a directory level: generation 1 of analytics.jsonl is
// analytics.jsonl.1.
std::filesystem::path Older(const std::filesystem::path& path, int generation) {
    std::filesystem::path older = path;
    older += "." + std::to_string(generation);
    return older;
}

}  // namespace

FileAnalyticsService::FileAnalyticsService(const std::filesystem::path& dataDirectory,
                                           const engine::Clock& clock)
    : path_(dataDirectory / kAnalyticsFileName), clock_(&clock) {
    Open();
}

bool FileAnalyticsService::Open() {
    file_.reset(std::fopen(path_.c_str(), "ab"));
    if (!file_) {
        ReportFailure("cannot open");
        return false;
    }
    // Appending continues an earlier run's file, so counting starts from the bytes already there,
    // or from 0 if the size cannot be read.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : size;
    return true;
}

void FileAnalyticsService::ReportFailure(const char* what) {
    if (reportedFailure_)
        return;
    reportedFailure_ = true;
    std::fprintf(stderr, "hearthold: analytics events are being lost: %s %s: %s\n", what, path_.c_str(),
                 std::strerror(errno));
}

// The oldest generation goes, the others move up one, and a fresh file starts.
void FileAnalyticsService::Rotate() {
    file_.reset();
    std::error_code ignored;
    // Works from the oldest down, so each name is vacated before the next file takes it: .1
    // replaces .2, then the current file becomes .1. If a rename fails, Open simply goes on
    // appending to whatever file is at path_.
    for (int generation = kKeptGenerations; generation > 1; --generation) {
        std::filesystem::rename(Older(path_, generation - 1), Older(path_, generation), ignored);
    }
    std::filesystem::rename(path_, Older(path_, 1), ignored);
    Open();
}

void FileAnalyticsService::DesignEvent(std::string_view name, float value) {
    line_.Clear();
    rapidjson::Writer<rapidjson::StringBuffer> writer(line_);
    writer.StartObject();
    writer.Key("t");
    WriteShortestNumber(writer, clock_->unscaledTime());
    writer.Key("name");
    writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    writer.Key("value");
    WriteShortestNumber(writer, value);
    writer.EndObject();
    line_.Put('\n');

    // A file that could not be opened is tried again at each event: the disk may have room now.
    if (!file_ && !Open())
        return;
    // An empty file is never rotated, so a single line above the limit is still written. With a
    // limit of 5242880 bytes, 5242800 plus a line of 100 rotates first.
    if (size_ > 0 && size_ + line_.GetSize() > kRotateBytes) {
        Rotate();
        if (!file_)
            return;
    }
    const bool written = std::fwrite(line_.GetString(), 1, line_.GetSize(), file_.get()) == line_.GetSize() &&
                         std::fflush(file_.get()) == 0;
    if (written) {
        size_ += line_.GetSize();
    } else {
        ReportFailure("cannot write");
    }
}

}  // namespace game
