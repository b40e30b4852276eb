#pragma once

namespace engine {
class TypeInfo;
}

namespace toolkit {

// Makes every type a toolkit scene or template can name known to scene files:
// the engine layers' and the toolkit's own.
void RegisterToolkitTypes();
// Whether the toolkit registered this type (and not the engine).
bool IsToolkitType(const engine::TypeInfo& type);

} // namespace toolkit
