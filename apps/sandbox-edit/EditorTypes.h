#pragma once

namespace sandbox_edit {

// Registers every component type a sandbox template may name.
void RegisterEditorTypes();

} // namespace sandbox_edit
