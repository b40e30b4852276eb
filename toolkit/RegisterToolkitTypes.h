#pragma once

namespace toolkit {

// Makes every type a toolkit scene or template can name known to scene files:
// the engine layers' and the toolkit's own.
void RegisterToolkitTypes();

} // namespace toolkit
