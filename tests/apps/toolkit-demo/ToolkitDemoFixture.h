#pragma once
// Runs the toolkit-demo binary and reads the dumps its scripts write into the test's folder.

#include <stdexcept>
#include <string>

#include "tests/apps/AppRunFixture.h"

namespace app_testing {

class ToolkitDemoFixture : public AppRunFixture {
protected:
    ToolkitDemoFixture() : AppRunFixture(TOOLKIT_DEMO_BINARY) {}

    // The dump a script wrote to `name`, and the path to pass it.
    nlohmann::json Dump(const std::string& name) const { return Read(File(name)); }
    std::string At(const std::string& name) const { return File(name).string(); }

    // The dumped object at a hierarchy path.
    static const nlohmann::json& Object(const nlohmann::json& dump, const std::string& path) {
        for (const nlohmann::json& object : dump.at("objects")) {
            if (object.at("path") == path) {
                return object;
            }
        }
        throw std::out_of_range("no object " + path);
    }
};

} // namespace app_testing
