#include "game/services/FileAnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <rapidjson/writer.h>

#include "engine/core/Clock.h"
#include "game/services/JsonNumber.h"

namespace game {

FileAnalyticsService::FileAnalyticsService(const std::filesystem::path& dataDirectory,
                                           const engine::Clock& clock)
    : path_(dataDirectory / kAnalyticsFileName), clock_(&clock), file_(std::fopen(path_.c_str(), "ab")) {
    if (!file_) {
        throw std::runtime_error("cannot open " + path_.string() + " for appending: " + std::strerror(errno));
    }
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

    const bool written = std::fwrite(line_.GetString(), 1, line_.GetSize(), file_.get()) == line_.GetSize() &&
                         std::fflush(file_.get()) == 0;
    if (!written && !reportedFailure_) {
        reportedFailure_ = true;
        std::fprintf(stderr, "hearthold: analytics events are being lost: cannot write %s: %s\n",
                     path_.c_str(), std::strerror(errno));
    }
}

}  // namespace game
