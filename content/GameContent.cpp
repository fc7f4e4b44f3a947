#include "content/GameContent.h"

#include "engine/json/ContentFile.h"

namespace content {
namespace {

WorldContent LoadWorld(const std::filesystem::path& directory, const std::string& file, int index) {
    const engine::ContentFile world = engine::ContentFile::Load(directory / file, file);
    const engine::JsonField root = world.root();
    WorldContent content;
    content.file = file;
    content.index = index;
    content.name = root["name"].As<std::string>();
    if (content.name.empty()) root["name"].Fail("must not be empty");
    return content;
}

}  // namespace

GameContent LoadGameContent(const std::filesystem::path& directory) {
    const engine::ContentFile game = engine::ContentFile::Load(directory / "game.json", "game.json");
    const engine::JsonField root = game.root();

    GameContent content;
    content.directory = directory;
    const engine::JsonField worlds = root["worlds"];
    if (worlds.size() == 0) worlds.Fail("must list at least one world");
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        content.worlds.push_back(LoadWorld(directory, worlds[i].As<std::string>(), static_cast<int>(i)));
    }
    return content;
}

}  // namespace content
