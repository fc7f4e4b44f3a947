// libFuzzer target for the content loader. The first byte picks one file of the shipped content,
// the rest takes that file's place in a copy of it; loading then either succeeds or stops with a
// ContentError. Any other way out (a crash, another exception, a hang) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/json/ContentError.h"

namespace {

struct ContentCopy {
    std::filesystem::path directory;
    std::vector<std::filesystem::path> files;  ///< relative to the directory
    std::vector<std::string> originals;        ///< their shipped texts
};

ContentCopy& Copy() {
    static ContentCopy copy;
    return copy;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ContentCopy& copy = Copy();
    std::string pattern = (std::filesystem::temp_directory_path() / "hearthold-fuzz-content-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    copy.directory = pattern;
    std::filesystem::copy(HEARTHOLD_CONTENT_DIR, copy.directory, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(copy.directory)) {
        if (entry.path().extension() == ".json") {
            copy.files.push_back(std::filesystem::relative(entry.path(), copy.directory));
            copy.originals.push_back(Read(entry.path()));
        }
    }
    std::atexit([] { std::filesystem::remove_all(Copy().directory); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ContentCopy& copy = Copy();
    if (size == 0 || copy.files.empty())
        return 0;
    const std::size_t pick = data[0] % copy.files.size();
    const std::filesystem::path file = copy.directory / copy.files[pick];
    Write(file, reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        content::LoadGameContent(copy.directory);
    } catch (const engine::ContentError&) {
        // the one way content may be refused
    }
    Write(file, copy.originals[pick].data(), copy.originals[pick].size());
    return 0;
}
