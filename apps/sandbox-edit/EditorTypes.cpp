/*
 * Forwards to the sandbox's own registration and adds no further types.
 */
#include "apps/sandbox-edit/EditorTypes.h"

#include "sandbox/RegisterSandboxTypes.h"

namespace sandbox_edit {

void RegisterEditorTypes() {
    sandbox::RegisterSandboxTypes();
}

} // namespace sandbox_edit
