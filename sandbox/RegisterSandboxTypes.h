#pragma once

namespace sandbox {

// Makes every type a sandbox scene or template can name known to scene files:
// the engine layers' and the sandbox's own.
void RegisterSandboxTypes();

} // namespace sandbox
