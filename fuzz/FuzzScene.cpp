// Scene and template files: parsed as the loader parses them, built into a
// fresh world with every sandbox type registered, then run for one frame.
// Any outcome but a clean build or a SceneFileError is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "engine/runtime/World.h"
#include "sandbox/RegisterSandboxTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (sandbox::RegisterSandboxTypes(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json document = engine::ParseJson(text, "fuzz.json");
        engine::World world;
        engine::SceneFile::Build(world.scene(), document, "fuzz.json");
        world.Frame(0.02f);
    } catch (const engine::SceneFileError&) {
    }
    engine::Template::ClearCache();
    return 0;
}
