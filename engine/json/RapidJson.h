#pragma once

// rapidjson, as every file of ours includes it. Its internal stack starts out empty and adds a
// size to its null pointer before the first allocation (internal/stack.h, Reserve), which
// clang's pointer-overflow check reports; the arithmetic is only compared, never dereferenced.
// That one check is switched off for rapidjson's own functions and nowhere else.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#if defined(__clang__)
#pragma clang attribute pop
#endif
