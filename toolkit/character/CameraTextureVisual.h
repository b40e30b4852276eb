#pragma once
// Renders the camera on this object into a texture of its own and shows it on a surface. The
// texture belongs to this component and goes with it.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Behaviour.h"

namespace toolkit {

class CameraTextureVisual : public engine::Behaviour {
    ENGINE_COMPONENT(CameraTextureVisual, engine::Behaviour)
public:
    engine::Ref<engine::Renderer> Renderer;     // its material shows the picture
    engine::Vector2 Resolution{256.0f, 256.0f}; // pixels, truncated to integers

    engine::Ref<engine::RenderTexture> texture() const;

    void Start() override;

private:
    std::unique_ptr<engine::RenderTexture> texture_;
};

} // namespace toolkit
