#pragma once

namespace sandbox {

// Makes every sandbox component and asset type known to scene files.
void RegisterSandboxTypes();

} // namespace sandbox
