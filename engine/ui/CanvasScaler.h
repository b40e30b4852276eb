#pragma once
// Chooses the scale factor (screen pixels per canvas unit) of its canvas:
// fixed, or from how the screen compares with a reference resolution.

#include "engine/core/math/Vector2.h"
#include "engine/reflect/EnumMembers.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler final : public Component {
    ENGINE_COMPONENT(CanvasScaler, Component)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                    // ConstantPixelSize: pixels per unit
    Vector2 referenceResolution{800.0f, 600.0f}; // ScaleWithScreenSize: pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f; // 0 follows the width, 1 the height, between: blended
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen of `screenSize` pixels.
    float ComputeScaleFactor(const Vector2& screenSize) const;
};

} // namespace engine

template <> struct engine::EnumMembers<engine::CanvasScaler::ScaleMode> {
    static constexpr EnumMember<engine::CanvasScaler::ScaleMode> list[] = {
        {"ConstantPixelSize", engine::CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", engine::CanvasScaler::ScaleMode::ScaleWithScreenSize}};
};

template <> struct engine::EnumMembers<engine::CanvasScaler::ScreenMatchMode> {
    static constexpr EnumMember<engine::CanvasScaler::ScreenMatchMode> list[] = {
        {"MatchWidthOrHeight", engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
        {"Expand", engine::CanvasScaler::ScreenMatchMode::Expand},
        {"Shrink", engine::CanvasScaler::ScreenMatchMode::Shrink}};
};
