#include "engine/RegisterEngineTypes.h"

#include <gtest/gtest.h>

#include "engine/reflect/TypeInfo.h"

namespace engine {
namespace {

// One component of each layer; none is registered before the call in this program.
TEST(RegisterEngineTypesTest, NamesAComponentOfEveryLayer) {
    const char* const kNames[] = {"Rigidbody", "Camera",      "Image",
                                  "Animator",  "AudioSource", "Puppet"};
    for (const char* name : kNames) {
        EXPECT_EQ(TypeRegistry::Instance().Find(name), nullptr) << name;
    }
    RegisterEngineTypes();
    for (const char* name : kNames) {
        EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
    }
}

} // namespace
} // namespace engine
