/*
 * Runs the toolkit's registration, then calls StaticType on the three demo behaviours; for
 * HoverCartDriver, the first such call defines its type.
 */
#include "apps/toolkit-demo/DemoTypes.h"

#include "apps/toolkit-demo/HoverCartDriver.h"
#include "apps/toolkit-demo/MeshSplitter.h"
#include "apps/toolkit-demo/SeatOccupantPose.h"
#include "toolkit/RegisterToolkitTypes.h"

namespace toolkit_demo {

void RegisterDemoTypes() {
    toolkit::RegisterToolkitTypes();
    HoverCartDriver::StaticType();
    MeshSplitter::StaticType();
    SeatOccupantPose::StaticType();
}

} // namespace toolkit_demo
