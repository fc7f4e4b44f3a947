/*
 * Tests of reading content files through checked fields that know their own path. Text is parsed
 * or loaded into a ContentFile, whose root field leads by key and index to nested fields, and a
 * failed read throws a ContentError. The expected messages are compared as text, in the form file,
 * then path, then reason, so rewording an error means changing it here too. Loading problems and
 * bad JSON are reported the same way, under the name given by the caller.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "tests/engine/platform/ScratchDirectory.h"

namespace engine {
namespace {

// The third area is wrong on purpose: its values break the limits tested below, and its key is
// spelt "Radius" to show which spelling an error reports.
constexpr const char* kWorld = R"({
    "name": "Pinewood",
    "areas": [{"radius": 10, "trees": 4}, {"radius": 20, "trees": 8}, {"Radius": 0, "trees": -1}],
    "fog": {"density": 0.5}
})";

// Runs one read against a fresh parse of kWorld and gives back the error text. A read that wrongly
// succeeds yields "no error", which then fails the comparison with the expected message.
std::string ErrorOf(const std::function<void(const JsonField&)>& read) {
    const ContentFile file = ContentFile::Parse(kWorld, "worlds/world1.json");
    try {
        read(file.root());
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(JsonField, ErrorsNameTheFileTheFieldAndTheReason) {
    struct Case {
        const char* expected;
        std::function<void(const JsonField&)> read;
    };
    // Above excludes its limit, so a radius of 0 fails Above(0), while AtLeast includes it and
    // only the -1 fails. The path shows the key as the document spells it, "Radius", though the
    // read asked for "radius". Or still throws for a member that is present with the wrong type:
    // its fallback is for absent members only.
    const Case cases[] = {
        {"worlds/world1.json: areas[2].Radius: must be > 0",
         [](const JsonField& root) { root["areas"][2]["radius"].Above(0.0f); }},
        {"worlds/world1.json: areas[2].trees: must be >= 0",
         [](const JsonField& root) { root["areas"][2]["trees"].AtLeast(0); }},
        {"worlds/world1.json: areas[0]: missing \"height\"",
         [](const JsonField& root) { root["areas"][0]["height"].As<float>(); }},
        {"worlds/world1.json: name: expected a whole number in range",
         [](const JsonField& root) { root["name"].As<int>(); }},
        {"worlds/world1.json: fog.density: expected a whole number in range",
         [](const JsonField& root) { root["fog"]["density"].As<int>(); }},
        {"worlds/world1.json: areas[1].radius: expected a string",
         [](const JsonField& root) { root["areas"][1]["radius"].As<std::string>(); }},
        {"worlds/world1.json: areas: has 3 elements, element 3 is missing",
         [](const JsonField& root) { root["areas"][3]; }},
        {"worlds/world1.json: name: expected an array", [](const JsonField& root) { root["name"].size(); }},
        {"worlds/world1.json: areas: expected an object",
         [](const JsonField& root) { root["areas"]["radius"]; }},
        {"worlds/world1.json: fog.density: expected a string",
         [](const JsonField& root) { root["fog"].Or<std::string>("density", "thin"); }},
        {"worlds/world1.json: name: must not be empty",
         [](const JsonField& root) { root["name"].Fail("must not be empty"); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.read), c.expected);
}

TEST(JsonField, ReadsWhatIsThereAndFallsBackOnlyForMissingMembers) {
    const ContentFile file = ContentFile::Parse(kWorld, "worlds/world1.json");
    const JsonField root = file.root();
    EXPECT_EQ(root["NAME"].As<std::string>(), "Pinewood");
    ASSERT_EQ(root["areas"].size(), 3u);
    EXPECT_EQ(root["areas"][1]["radius"].Above(0.0f), 20.0f);
    // The fallback also sets the type to read: 1.0f makes this a float read, and the member that
    // is there wins.
    EXPECT_EQ(root["fog"].Or("density", 1.0f), 0.5f);
    EXPECT_EQ(root["fog"].Or("colour", std::string("grey")), "grey");
    EXPECT_FALSE(root.Find("camera").has_value());
    EXPECT_EQ(root["areas"][2]["trees"].path(), "areas[2].trees");
}

TEST(ContentFile, MissingFilesAndBadJsonAreReportedUnderTheFilesName) {
    ScratchDirectory directory;
    // The colon after "areas" is left out. On the third line two spaces, seven characters of key
    // and one space put the unexpected bracket in column 11, as checked below.
    std::ofstream(directory / "broken.json") << "{\n  \"name\": \"x\",\n  \"areas\" [1]\n}";
    std::ofstream(directory / "good.json") << R"({"name": "x"})";

    // Loads a file under a name other than its path and returns the error text, checking on the
    // way that the error carries the name.
    const auto errorOf = [&](const std::filesystem::path& path, const std::string& name) -> std::string {
        try {
            ContentFile::Load(path, name);
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), name);
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf(directory / "absent.json", "worlds/absent.json"), "worlds/absent.json: file not found");
    EXPECT_EQ(errorOf(directory.path(), "worlds"), "worlds: is a directory, not a file");
    // rfind with position 0 tests for a prefix. What follows the position isn't compared, so the
    // test doesn't depend on the wording of the reason.
    EXPECT_EQ(errorOf(directory / "broken.json", "worlds/broken.json")
                  .rfind("worlds/broken.json: line 3, column 11: ", 0),
              0u)
        << errorOf(directory / "broken.json", "worlds/broken.json");
    EXPECT_EQ(ContentFile::Load(directory / "good.json", "good.json").root()["name"].As<std::string>(), "x");
    // Without a name of its own, a file goes by its path.
    EXPECT_EQ(ContentFile::Load(directory / "good.json").name(), (directory / "good.json").string());
}

TEST(ContentFile, AnEmptyTextIsBadJson) {
    try {
        ContentFile::Parse("", "game.json");
        ADD_FAILURE() << "parsed";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("game.json: line 1, column 1: ", 0), 0u) << error.what();
    }
}

}  // namespace
}  // namespace engine
