#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class JsonField;
}

namespace game {

// Stored in saves and preference keys by number: never renumber. Code that tells the two apart by
// a test treats every type other than Wood as Stone, so there is no third value.
enum class ResourceTypeEnum : int { Wood = 0, Stone = 1 };

// The name content files and labels use: "Wood", "Stone".
const char* ResourceTypeName(ResourceTypeEnum type);
std::optional<ResourceTypeEnum> ParseResourceType(std::string_view name);

// The definition of one raw resource. One per type; everything else refers to it instead of
// repeating the type. Read-only once loaded.
class ResourceDataSO {
public:
    using ResourceTypeEnum = game::ResourceTypeEnum;

    ResourceDataSO() = default;
    ResourceDataSO(ResourceTypeEnum type, std::string icon, std::string name)
        : resourceType(type), resourceIcon(std::move(icon)), displayName(std::move(name)) {}

    ResourceTypeEnum resourceType = ResourceTypeEnum::Wood;
    std::string resourceIcon;  ///< sprite name, shown on harvest canvases and cards
    std::string displayName;

    ResourceTypeEnum ResourceType() const { return resourceType; }
    const std::string& resourceIconData() const { return resourceIcon; }
    const std::string& DisplayName() const { return displayName; }

    // {"resourceType": "Wood", "resourceIcon": "Wood", "displayName": "Wood"}; the icon and the
    // name default to the type's name. Throws engine::ContentError naming the bad field.
    static ResourceDataSO FromJson(const engine::JsonField& json);
};

// The one definition of a type, as the content registry holds them; null when there is none.
using ResourceDataLookup = std::function<const ResourceDataSO*(ResourceTypeEnum)>;

// A field naming a resource type ("Wood"), resolved to its definition. Throws engine::ContentError
// for a name that is no type, or a type without a definition.
const ResourceDataSO& ReadResourceReference(const engine::JsonField& json, const ResourceDataLookup& find);

}  // namespace game
