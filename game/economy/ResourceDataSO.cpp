/*
 * Converts between resource types and their content names, and resolves JSON fields to types or to
 * full definitions. Parsing compares against the names ResourceTypeName returns, so both
 * directions share one set of strings. Both JSON readers go through ReadType, which rejects an
 * unknown name before a definition is built or looked up.
 */
#include "game/economy/ResourceDataSO.h"

#include "engine/json/JsonField.h"

namespace game {

const char* ResourceTypeName(ResourceTypeEnum type) {
    switch (type) {
        case ResourceTypeEnum::Wood:
            return "Wood";
        case ResourceTypeEnum::Stone:
            return "Stone";
    }
    return "";
}

std::optional<ResourceTypeEnum> ParseResourceType(std::string_view name) {
    for (const ResourceTypeEnum type : {ResourceTypeEnum::Wood, ResourceTypeEnum::Stone}) {
        // The match is exact: "wood" or an empty name ends in nullopt.
        if (name == ResourceTypeName(type))
            return type;
    }
    return std::nullopt;
}

namespace {

ResourceTypeEnum ReadType(const engine::JsonField& json) {
    const std::optional<ResourceTypeEnum> type = ParseResourceType(json.As<std::string>());
    if (!type)
        json.Fail("expected \"Wood\" or \"Stone\"");
    // Relies on Fail throwing, since an empty optional must not be dereferenced.
    return *type;
}

}  // namespace

ResourceDataSO ResourceDataSO::FromJson(const engine::JsonField& json) {
    const ResourceTypeEnum type = ReadType(json["resourceType"]);
    // {"resourceType": "Stone"} alone yields "Stone" for both icon and display name.
    const std::string name = ResourceTypeName(type);
    return ResourceDataSO(type, json.Or<std::string>("resourceIcon", name),
                          json.Or<std::string>("displayName", name));
}

const ResourceDataSO& ReadResourceReference(const engine::JsonField& json, const ResourceDataLookup& find) {
    const ResourceTypeEnum type = ReadType(json);
    // Calling an empty std::function would throw bad_function_call, so a lookup that was not set
    // is reported like a missing definition.
    const ResourceDataSO* definition = find ? find(type) : nullptr;
    if (!definition)
        json.Fail(std::string("no resource definition of type ") + ResourceTypeName(type));
    return *definition;
}

}  // namespace game
