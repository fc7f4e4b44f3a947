#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Limits every reader of outside JSON keeps to, so that no input can drive a parser's recursion,
// its memory or its time without bound.
inline constexpr int kMaxJsonDepth = 64;  ///< nested arrays and objects

// The deepest nesting of arrays and objects in `text`, counted in one pass without parsing and
// without recursion; it stops counting once past `limit`. Brackets inside strings do not count.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

}  // namespace engine
