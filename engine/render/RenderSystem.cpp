#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/render/Camera.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Cameras with a target texture draw first so screen cameras can show their pictures.
std::vector<Camera*> DrawOrder(std::vector<Camera*> cameras) {
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool ta = static_cast<bool>(a->targetTexture);
        const bool tb = static_cast<bool>(b->targetTexture);
        if (ta != tb) {
            return ta;
        }
        return a->depth < b->depth;
    });
    return cameras;
}

const Light* SunOf(const Scene& scene) {
    for (const Light* light : scene.FindComponents<Light>()) {
        if (light->isActiveAndEnabled() && light->type == LightType::Directional) {
            return light;
        }
    }
    return nullptr;
}
} // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AttachGraphics() {
    if (!device_) {
        device_ = std::make_unique<GlDevice>();
    }
}

void RenderSystem::DetachGraphics() { device_.reset(); }

void RenderSystem::BeginFrame(World&) { overlay_.Clear(); }

void RenderSystem::CollectDraws(const Camera& camera, RenderQueue& queue) const {
    queue.Clear();
    std::unordered_set<const Renderer*> hidden;
    for (const LODGroup* group : world_.scene().FindComponents<LODGroup>()) {
        if (group->isActiveAndEnabled()) {
            group->CollectHidden(camera, hidden);
        }
    }
    for (Renderer* renderer : Renderer::allRenderers()) {
        if (!camera.DrawsLayer(renderer->sceneObject().layer()) || hidden.count(renderer)) {
            continue;
        }
        renderer->Submit(queue, camera);
        renderer->visible_ = true;
    }
    queue.Sort(camera.transform().position());
}

void RenderSystem::PrepareCamera(const Camera& camera) {
    device_->BindTarget(camera.targetTexture.get());
    device_->SetViewport(camera.pixelRect());
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
        device_->ClearGradient(camera.backgroundColor,
                               Color::Lerp(camera.backgroundColor, Color(0.05f, 0.1f, 0.3f), 0.6f));
        break;
    case CameraClearFlags::SolidColor:
        device_->Clear(true, true, camera.backgroundColor);
        break;
    case CameraClearFlags::Depth:
        device_->Clear(false, true, Color());
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    FrameUniforms uniforms;
    uniforms.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    uniforms.ambient = ambientLight;
    if (const Light* sun = SunOf(world_.scene())) {
        uniforms.lightDirection = sun->transform().forward();
        uniforms.lightColor = sun->color * sun->intensity;
    }
    device_->BeginFrame(uniforms);
}

void RenderSystem::RenderCamera(const Camera& camera) {
    if (!device_) {
        throw std::logic_error("RenderCamera needs graphics (AttachGraphics)");
    }
    CollectDraws(camera, queue_);
    RenderQueueThrough(camera, queue_);
}

void RenderSystem::RenderQueueThrough(const Camera& camera, const RenderQueue& queue) {
    PrepareCamera(camera);
    device_->Execute(queue);
    device_->DrawWorldQuads(overlay_.worldQuads());
}

void RenderSystem::Render(World&) {
    if (!device_) {
        return;
    }
    device_->ResetStats();
    for (Renderer* renderer : Renderer::allRenderers()) {
        renderer->visible_ = false;
    }
    for (const Camera* camera : DrawOrder(Camera::allCameras())) {
        RenderCamera(*camera);
    }
    device_->BindTarget(nullptr);
    device_->DrawOverlay(overlay_.screenQuads(), world_.screen().width, world_.screen().height);
    drawCalls_ = device_->drawCalls();
    if (++framesSinceCollect_ >= 120) {
        framesSinceCollect_ = 0;
        device_->CollectGarbage();
    }
}

Image RenderSystem::ReadPixels() const {
    if (!device_) {
        throw std::logic_error("ReadPixels needs graphics (AttachGraphics)");
    }
    device_->BindTarget(nullptr);
    return device_->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(world_.screen().width),
                                    static_cast<float>(world_.screen().height)));
}

Image RenderSystem::ReadPixels(RenderTexture& texture) const {
    if (!device_) {
        throw std::logic_error("ReadPixels needs graphics (AttachGraphics)");
    }
    device_->BindTarget(&texture);
    Image image = device_->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(texture.width()),
                                           static_cast<float>(texture.height())));
    device_->BindTarget(nullptr);
    return image;
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    SavePng(ReadPixels(), path);
}

} // namespace engine
