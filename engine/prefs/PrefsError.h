#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The preference store cannot be opened or written; the message names the file and the reason.
// `reason` is the same reason in a few words a player understands ("disk full").
class PrefsError : public std::runtime_error {
public:
    explicit PrefsError(const std::string& message, std::string reason = "a write error")
        : std::runtime_error(message), reason_(std::move(reason)) {}

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace engine
