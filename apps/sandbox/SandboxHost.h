#pragma once
// The script action that answers for the sandbox's host: hostCallback, a callback
// method name such as "onAdClose", invoked by the recording host on the proxy
// it was handed last, from a thread of its own, before the frame runs.

#include "apps/runner/AppRunner.h"

namespace sandbox::app {

runner::ScriptAction HostCallbackAction();

} // namespace sandbox::app
