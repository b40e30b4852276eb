/*
 * Keeps one process-wide table of layer names and turns names into indices and bit masks. Access
 * by index goes through CheckIndex, which throws, while an unknown name gives -1 and adds nothing
 * to a mask.
 */
#include "engine/physics/LayerMask.h"

#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, Layers::kCount> DefaultNames() {
    // Slots not assigned below, 3 and 6 to 31, stay empty, meaning unnamed.
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = DefaultNames();
    return names;
}

} // namespace

void Layers::CheckIndex(int layer, const char* parameter) {
    if (layer < 0 || layer >= kCount) {
        throw std::invalid_argument(std::string(parameter) +
                                    " must be a layer index in 0..31, got " +
                                    std::to_string(layer));
    }
}

const std::string& Layers::LayerName(int index) {
    CheckIndex(index, "layer");
    return Names()[static_cast<std::size_t>(index)];
}

void Layers::SetLayerName(int index, std::string name) {
    CheckIndex(index, "index");
    Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot, 3 by default.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kCount; ++i) {
        // Names may repeat; the lowest index wins.
        if (Names()[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

void Layers::ResetNames() {
    Names() = DefaultNames();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer >= 0) {
            // The unsigned 1 keeps the shift to bit 31 well defined. With default names, "Water"
            // and "UI" set bits 4 and 5, giving 48.
            mask |= 1u << layer;
        }
    }
    return mask;
}

} // namespace engine
