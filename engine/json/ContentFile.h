#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonField.h"

namespace engine {

// A parsed content file and the name its errors are reported under. Loading fails with a
// ContentError for a missing or unreadable file, for bad JSON (with its line and column) and for a
// file over kMaxContentFileBytes or nested deeper than kMaxJsonDepth.
class ContentFile {
public:
    static constexpr std::size_t kMaxContentFileBytes = 16u << 20;  ///< a longer file is refused unread

    // Errors name the file by `name`, e.g. its path relative to the content directory.
    static ContentFile Load(const std::filesystem::path& path, std::string name);
    static ContentFile Load(const std::filesystem::path& path) { return Load(path, path.string()); }
    static ContentFile Parse(std::string_view text, std::string name);

    const std::string& name() const { return name_; }
    const nlohmann::json& json() const { return json_; }
    // Valid while this file lives.
    JsonField root() const { return JsonField(json_, name_); }

private:
    ContentFile(std::string name, nlohmann::json json) : name_(std::move(name)), json_(std::move(json)) {}

    std::string name_;
    nlohmann::json json_;
};

}  // namespace engine
