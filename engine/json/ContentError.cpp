/*
 * Carries the parts of a content error and joins them into the what() text.
 */
#include "engine/json/ContentError.h"

#include <utility>

namespace engine {
namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& reason) {
    return field.empty() ? file + ": " + reason : file + ": " + field + ": " + reason;
}

}  // namespace

// The base is initialised before the members, so Describe reads the strings before they are moved
// from.
ContentError::ContentError(std::string file, std::string field, std::string reason)
    : std::runtime_error(Describe(file, field, reason)),
      file_(std::move(file)),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

}  // namespace engine
