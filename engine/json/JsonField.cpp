/*
 * Steps through a parsed document, each lookup returning a new field whose path is extended by the
 * member or index taken. Failed checks end in Fail, which throws with the path of the field it was
 * called on.
 */
#include "engine/json/JsonField.h"

#include <utility>

namespace engine {

JsonField::JsonField(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

JsonField JsonField::operator[](std::string_view key) const {
    std::optional<JsonField> member = Find(key);
    // Fail does not return, so the dereference below has a member. The path reported is the
    // parent's.
    if (!member)
        Fail("missing \"" + std::string(key) + "\"");
    return std::move(*member);
}

std::optional<JsonField> JsonField::Find(std::string_view key) const {
    RequireObject();
    const auto member = FindMember(*value_, key);
    if (member == value_->end())
        return std::nullopt;
    // Named as the file spells it, so that a search in the file finds it.
    const std::string& name = member.key();
    // At the root the name stands alone, without a leading dot.
    return JsonField(*member, file_, path_.empty() ? name : path_ + "." + name);
}

JsonField JsonField::operator[](std::size_t index) const {
    // size() also rejects anything but an array, which the unchecked json index below depends on.
    const std::size_t count = size();
    if (index >= count) {
        Fail("has " + std::to_string(count) + " elements, element " + std::to_string(index) + " is missing");
    }
    return JsonField((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::size_t JsonField::size() const {
    if (!value_->is_array())
        Fail("expected an array");
    return value_->size();
}

void JsonField::Fail(std::string reason) const {
    throw ContentError(file_, path_, std::move(reason));
}

void JsonField::RequireObject() const {
    if (!value_->is_object())
        Fail("expected an object");
}

}  // namespace engine
