/*
 * Registers the three stored maxima with the type system, so that they can be loaded and read by
 * name.
 */
#include "sandbox/world/ConfigObjectsCount.h"

namespace sandbox {

const engine::TypeInfo& ConfigObjectsCount::StaticType() {
    static const engine::TypeInfo& type = engine::DefineType<ConfigObjectsCount, DataAsset>(
        "ConfigObjectsCount", 0, [](engine::TypeBuilder<ConfigObjectsCount>& t) {
            // The underscored names are the stored fields; the plain ones are properties bound to
            // const getters with no setter, so they only report the same numbers.
            t.Field("_pilkinMax", &ConfigObjectsCount::_pilkinMax)
                .Field("_appleMax", &ConfigObjectsCount::_appleMax)
                .Field("_cornMax", &ConfigObjectsCount::_cornMax)
                .Property("Pilkin", &ConfigObjectsCount::Pilkin)
                .Property("Apple", &ConfigObjectsCount::Apple)
                .Property("Corn", &ConfigObjectsCount::Corn);
        });
    return type;
}

} // namespace sandbox
