#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// One world as its file describes it.
struct WorldContent {
    std::string file;  ///< relative to the content directory, for messages
    int index = 0;     ///< its place in the list of worlds
    std::string name;
};

// Everything the game reads from the content directory, checked and ready to build scenes from.
// The data assets it holds are shared by reference while the game runs: it outlives the scene.
struct GameContent {
    std::filesystem::path directory;
    std::vector<WorldContent> worlds;
};

// Loads and checks the whole content directory. Throws engine::ContentError naming the file, the
// field and the reason for the first problem found.
GameContent LoadGameContent(const std::filesystem::path& directory);

}  // namespace content
