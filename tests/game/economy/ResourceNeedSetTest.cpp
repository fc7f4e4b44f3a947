/*
 * Checks how resource costs are looked up and how resource definitions, costs and inventories are
 * read from JSON content. Readers turn a type named in the JSON into a definition through a
 * function passed in by the caller, so the tests supply one that knows both types and one that
 * knows just Wood. The last test feeds bad documents to the matching reader and compares the whole
 * error text, including the path to the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "game/economy/ResourceDataInventorySO.h"
#include "game/economy/ResourceNeedSet.h"

namespace game {
namespace {

using Unit = ResourceNeedSet::UpgradeDataResourcesUnit;
using NeedData = ResourceNeedSet::NeedData;

const ResourceDataSO kWood{ResourceTypeEnum::Wood, "Wood", "Wood"};
const ResourceDataSO kStone{ResourceTypeEnum::Stone, "Stone", "Stone"};

// Resolves both types used here; anything that is not Wood gives stone.
const ResourceDataSO* Definition(ResourceTypeEnum type) {
    return type == ResourceTypeEnum::Wood ? &kWood : &kStone;
}
// Leaves Stone unresolved, which lets a valid type name still fail for want of a definition.
const ResourceDataSO* WoodOnly(ResourceTypeEnum type) {
    return type == ResourceTypeEnum::Wood ? &kWood : nullptr;
}

TEST(ResourceNeedSet, NeedCountIsTheFirstUnitOfTheType) {
    // Two stone units show that counts are not summed: the answer is 4, the first unit, not 13.
    const NeedData mixed{{{&kWood, 10}, {&kStone, 4}, {&kStone, 9}}};
    const NeedData stoneOnly{{{&kStone, 4}}};
    // A unit without a resource matches no type; its 7 is passed over and the search goes on to
    // the Wood unit.
    const NeedData unsetFirst{{{nullptr, 7}, {&kWood, 2}}};
    struct Case {
        const NeedData* need;
        ResourceTypeEnum type;
        int count;
    };
    const Case cases[] = {
        {&mixed, ResourceTypeEnum::Stone, 4},      {&mixed, ResourceTypeEnum::Wood, 10},
        {&stoneOnly, ResourceTypeEnum::Wood, 0},   {&unsetFirst, ResourceTypeEnum::Wood, 2},
        {&unsetFirst, ResourceTypeEnum::Stone, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.need->GetResourceNeedCount(c.type), c.count) << ResourceTypeName(c.type);
    }
    EXPECT_EQ(NeedData{}.GetResourceNeedCount(ResourceTypeEnum::Wood), 0);
}

TEST(ResourceContent, ReadsDefinitionsCostsAndInventories) {
    const auto file = engine::ContentFile::Parse(
        R"({"stone": {"resourceType": "Stone", "displayName": "Rock"},
            "cost": {"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 10},
                                        {"neededResource": "Stone", "needAmount": 4}]},
            "free": {},
            "reserve": {"myResourceData": "Stone", "prefSaveString": "_StoneReserve"}})",
        "resources.json");
    const engine::JsonField root = file.root();

    const ResourceDataSO stone = ResourceDataSO::FromJson(root["stone"]);
    EXPECT_EQ(stone.ResourceType(), ResourceTypeEnum::Stone);
    EXPECT_EQ(stone.DisplayName(), "Rock");
    // The JSON gives no icon, and the icon then follows the type's name, not the display name
    // "Rock".
    EXPECT_EQ(stone.resourceIconData(), "Stone");

    const NeedData cost = NeedData::FromJson(root["cost"], Definition);
    // Fatal on failure, because the next line indexes the list.
    ASSERT_EQ(cost.resourcesNeeds.size(), 2u);
    // Compared by address: a unit points to the definition the resolver returned and holds no
    // copy, so definitions must outlive the costs that use them.
    EXPECT_EQ(cost.resourcesNeeds[0].neededResource, &kWood);
    EXPECT_EQ(cost.GetResourceNeedCount(ResourceTypeEnum::Stone), 4);
    // A cost without "resourcesNeeds" is legal and means nothing is needed.
    EXPECT_TRUE(NeedData::FromJson(root["free"], Definition).resourcesNeeds.empty());

    const ResourceDataInventorySO reserve = ResourceDataInventorySO::FromJson(root["reserve"], Definition);
    EXPECT_EQ(reserve.GetResourceData(), &kStone);
    EXPECT_EQ(reserve.prefSaveString, "_StoneReserve");
}

TEST(ResourceContent, BadValuesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each message is the file name, the path to the field and the reason. In the third case the
    // Wood at index 0 resolves and the Stone after it does not, so the path names
    // resourcesNeeds[1].
    const Case cases[] = {
        {R"({"resourceType": "Gold"})", R"(r.json: resourceType: expected "Wood" or "Stone")"},
        {R"({"resourceType": 0})", "r.json: resourceType: expected a string"},
        {R"({"resourcesNeeds": [{"neededResource": "Wood", "needAmount": 1},
                                {"neededResource": "Stone", "needAmount": 2}]})",
         "r.json: resourcesNeeds[1].neededResource: no resource definition of type Stone"},
        {R"({"resourcesNeeds": [{"neededResource": "Wood", "needAmount": -1}]})",
         "r.json: resourcesNeeds[0].needAmount: must be >= 0"},
        {R"({"resourcesNeeds": [{"neededResource": "Wood"}]})",
         R"(r.json: resourcesNeeds[0]: missing "needAmount")"},
        {R"({"resourcesNeeds": {"neededResource": "Wood"}})", "r.json: resourcesNeeds: expected an array"},
        {R"({"myResourceData": "Wood", "prefSaveString": ""})", "r.json: prefSaveString: must not be empty"},
    };
    for (const Case& c : cases) {
        const auto file = engine::ContentFile::Parse(c.json, "r.json");
        const engine::JsonField root = file.root();
        try {
            // The key present in the document picks the reader; a document with neither key is
            // read as a cost.
            if (root.Find("resourceType")) {
                ResourceDataSO::FromJson(root);
            } else if (root.Find("myResourceData")) {
                // Wood resolves here, so the error can come only from the save string.
                ResourceDataInventorySO::FromJson(root, WoodOnly);
            } else {
                NeedData::FromJson(root, WoodOnly);
            }
            // Reached only when the reader threw nothing. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace game
