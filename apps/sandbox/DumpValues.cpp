/*
 * Turns engine vectors and colours into JSON arrays, where an entry's position tells which
 * component it is.
 */
#include "apps/sandbox/DumpValues.h"

#include "engine/reflect/JsonCodec.h"

namespace sandbox::app {

nlohmann::json WriteVector(const engine::Vector3& v) {
    return nlohmann::json::array(
        {engine::WriteFloat(v.x), engine::WriteFloat(v.y), engine::WriteFloat(v.z)});
}

// Alpha is the fourth entry.
nlohmann::json WriteColour(const engine::Color& c) {
    return nlohmann::json::array({engine::WriteFloat(c.r), engine::WriteFloat(c.g),
                                  engine::WriteFloat(c.b), engine::WriteFloat(c.a)});
}

} // namespace sandbox::app
