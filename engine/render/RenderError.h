#pragma once

#include <stdexcept>

namespace engine {

// A shader that does not compile, a context without the features we draw with, a file that
// cannot be written: the renderer cannot go on, and the message says why.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
