#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used. what() reads "file: field: reason", e.g.
// "content/worlds/world1.json: areas[2].radius: must be > 0"; without a field, "file: reason".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string field, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }  ///< empty for the file as a whole
    const std::string& reason() const { return reason_; }

private:
    std::string file_;
    std::string field_;
    std::string reason_;
};

}  // namespace engine
