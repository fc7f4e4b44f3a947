// libFuzzer target for the save document reader. Whatever the bytes, the reader either refuses
// them with a reason or reads a document that writes back to a text it reads again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/SaveContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto container = game::SaveContainer::FromJson(text, {}, &error);
    if (!container) {
        if (error.empty())
            __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::string written = container->ToJson();
    const auto again = game::SaveContainer::FromJson(written, {}, &error);
    if (!again || again->ToJson() != written)
        __builtin_trap();  // the writer's text is the reader's
    return 0;
}
