// The toolkit demo: opens a toolkit scene (the third-person course by
// default) in a window or headless, with the shared command line, script
// actions and a reflection dump of every toolkit component (see apps/runner).

#include "apps/runner/AppRunner.h"
#include "apps/toolkit-demo/DemoTypes.h"
#include "apps/toolkit-demo/DismembermentDump.h"
#include "apps/toolkit-demo/EventLog.h"
#include "apps/toolkit-demo/ToolkitDump.h"
#include "apps/toolkit-demo/VirtualGamepad.h"

int main(int argc, char** argv) {
    runner::App app;
    app.name = "toolkit-demo";
    app.defaultScene = "scenes/toolkit/demo.json";
    app.registerTypes = toolkit_demo::RegisterDemoTypes;
    app.prepare = [](engine::World& world, const runner::CommandLine::Parsed&) {
        toolkit_demo::EventLog::Watch(world);
        toolkit_demo::WatchDismemberment();
    };
    app.dump = toolkit_demo::DumpState;
    toolkit_demo::AddVirtualGamepadActions(app.scriptExtensions);
    return runner::RunApp(app, {argv + 1, argv + argc});
}
