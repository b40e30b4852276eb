/*
 * Start creates a render texture, makes it the target of a camera on the same object and sets it
 * as the main texture of the chosen renderer's material. The unique_ptr here is the owner; the
 * camera, the material and callers of texture() are given the plain pointer. Before Start has run,
 * texture() has only a null pointer to return.
 */
#include "toolkit/character/CameraTextureVisual.h"

#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

namespace toolkit {

const engine::TypeInfo& CameraTextureVisual::StaticType() {
    using C = CameraTextureVisual;
    static const engine::TypeInfo& type = engine::DefineComponent<C, engine::Behaviour>(
        "CameraTextureVisual", [](engine::TypeBuilder<C>& t) {
            t.Field("Renderer", &C::Renderer)
                .Field("Resolution", &C::Resolution)
                .Property("texture", &C::texture);
        });
    return type;
}

engine::Ref<engine::RenderTexture> CameraTextureVisual::texture() const {
    return texture_.get();
}

void CameraTextureVisual::Start() {
    const int width = static_cast<int>(Resolution.x);
    const int height = static_cast<int>(Resolution.y);
    // Tested after truncation, so a side of 0.9 counts as 0 and is rejected before a texture is
    // made.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("CameraTextureVisual on \"" + name() + "\": Resolution " +
                                    std::to_string(width) + " x " + std::to_string(height) +
                                    " must be at least 1 x 1");
    }
    texture_ = std::make_unique<engine::RenderTexture>(width, height);
    texture_->filterMode = engine::FilterMode::Bilinear;
    texture_->wrapMode = engine::WrapMode::Clamp;
    // Camera and Renderer are each optional: without one, that link is skipped and the texture
    // still exists.
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->targetTexture = texture_.get();
    }
    if (Renderer) {
        Renderer->material().mainTexture = texture_.get();
    }
}

} // namespace toolkit
