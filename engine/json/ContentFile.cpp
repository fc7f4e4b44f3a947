/*
 * Reads a file whole and parses it as JSON, reporting failures as ContentError under the given
 * name. Load deals with the path and the bytes, then passes the text to Parse, so text handed
 * straight to Parse meets the same limits. Parse checks size and nesting before the parser runs.
 */
#include "engine/json/ContentFile.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/json/ContentError.h"
#include "engine/json/JsonLimits.h"

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 2, column 9: ...";
// keep the part from the line on, which says where and what.
std::string ParseProblem(const nlohmann::json::parse_error& error) {
    const std::string message = error.what();
    constexpr std::string_view kLead = "parse error at ";
    const std::size_t lead = message.find(kLead);
    if (lead == std::string::npos)
        return message;
    return message.substr(lead + kLead.size());
}

}  // namespace

ContentFile ContentFile::Load(const std::filesystem::path& path, std::string name) {
    // With an error_code, status does not throw; a failure other than a missing file goes on to
    // the open below, which reports it.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        throw ContentError(name, {}, "file not found");
    // Some platforms let a stream open a directory, so a failed open cannot be relied on to catch
    // this.
    if (status.type() == std::filesystem::file_type::directory) {
        throw ContentError(name, {}, "is a directory, not a file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw ContentError(name, {}, "cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, std::move(name));
}

ContentFile ContentFile::Parse(std::string_view text, std::string name) {
    if (text.size() > kMaxContentFileBytes) {
        throw ContentError(std::move(name), {},
                           "is " + std::to_string(text.size()) + " bytes long, over the limit of " +
                               std::to_string(kMaxContentFileBytes));
    }
    // Exactly kMaxJsonDepth levels pass: 64 are accepted, 65 are refused.
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        throw ContentError(std::move(name), {},
                           "is nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Moving name is fine here because the throw leaves the function; the return below still
        // finds it intact.
        throw ContentError(std::move(name), {}, ParseProblem(error));
    }
    return ContentFile(std::move(name), std::move(json));
}

}  // namespace engine
