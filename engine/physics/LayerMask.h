#pragma once
// The 32 layers of scene objects: names (a table scenes may extend), name <->
// index lookup and 32-bit masks with bit `i` standing for layer `i`.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // Name of layer `index` ("" when unnamed); throws std::invalid_argument outside 0..31.
    static const std::string& LayerName(int index);
    static void SetLayerName(int index, std::string name);
    // Index of the first layer with this name, -1 when none.
    static int NameToLayer(std::string_view name);
    // Restores the built-in names (tests, scene unload).
    static void ResetNames();
    // Throws std::invalid_argument naming `parameter` unless 0 <= layer <= 31.
    static void CheckIndex(int layer, const char* parameter);
};

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }

    static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
    static const std::string& LayerToName(int layer) { return Layers::LayerName(layer); }
    // Mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names> static std::uint32_t GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
};

} // namespace engine
