// Script files: parsed and checked as every app's script player does.

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/runner/Script.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFileError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        runner::Script::Parse(engine::ParseJson(text, "fuzz.json"));
    } catch (const engine::SceneFileError&) {
    } catch (const runner::ScriptError&) {
    }
    return 0;
}
