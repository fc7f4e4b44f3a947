#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// The preference store cannot be opened or written; the message names the file and the reason.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
