/*
 * Turns the world's cameras and renderers into draw calls. Render resets the renderers' seen
 * marks, then passes each camera to RenderCamera, which collects a sorted queue and hands it to
 * RenderQueueThrough; that prepares shadow map, target and uniforms, executes the queue and adds
 * the overlay's world quads. Culling and collecting need no GPU, while device_ exists only between
 * AttachGraphics and DetachGraphics. The two member queues are refilled for one camera after
 * another, so their contents belong to the camera drawn last.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"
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
    // Stable, so cameras of the same kind and depth keep the order in which they were listed.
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

// The six clip planes of a view-projection (OpenGL clip space), as
// (normal, distance) with the inside where Dot(normal, p) + distance >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
    // A point is in view when -w <= x <= w, and likewise for y and z. Written with matrix rows, x
    // >= -w becomes Dot(r3 + r0, p) >= 0, which is the first plane. The planes are not normalised;
    // the test below needs only the sign.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool InsideFrustum(const std::array<Vector4, 6>& planes, const Bounds& box) {
    for (const Vector4& plane : planes) {
        const Vector3 n(plane.x, plane.y, plane.z);
        // The box corner furthest along the plane's normal.
        const float reach = Mathf::Abs(n.x) * box.extents.x + Mathf::Abs(n.y) * box.extents.y +
                            Mathf::Abs(n.z) * box.extents.z;
        // With normal (1, 0, 0) and extents (1, 2, 3) the reach is 1: a centre 0.5 outside the
        // plane keeps the box, one 1.5 outside drops it. A box near a corner of the view can pass
        // all six planes and still be out of sight, which costs a draw but loses nothing.
        if (Vector3::Dot(n, box.center) + plane.w + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

// The enabled components of `scene` from `enabled` (its live list) that pass
// `wanted`, in hierarchy order. The list gives them without a scene walk; only
// when several qualify does their order need one.
template <typename T, typename Wanted>
std::vector<const T*> InHierarchyOrder(const Scene& scene, const std::vector<T*>& enabled,
                                       Wanted wanted) {
    std::vector<const T*> found;
    for (const T* component : enabled) {
        if (wanted(*component)) {
            found.push_back(component);
        }
    }
    // None or one has no order to settle, so the usual case skips the walk through the scene.
    if (found.size() < 2) {
        return found;
    }
    found.clear();
    for (const T* component : scene.FindComponents<T>()) {
        if (component->isActiveAndEnabled() && wanted(*component)) {
            found.push_back(component);
        }
    }
    return found;
}

const Light* SunOf(const Scene& scene) {
    const auto suns = InHierarchyOrder(scene, Light::enabledLights(scene), [](const Light& light) {
        return light.type == LightType::Directional;
    });
    // The first enabled directional light in the hierarchy is the sun; further ones are ignored
    // here, and null means there is none.
    return suns.empty() ? nullptr : suns.front();
}
} // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::AttachGraphics() {
    if (!device_) {
        device_ = std::make_unique<GlDevice>();
    }
}

void RenderSystem::DetachGraphics() {
    device_.reset();
}

void RenderSystem::BeginFrame(World&) {
    overlay_.Clear();
}

void RenderSystem::CollectDraws(const Camera& camera, RenderQueue& queue) const {
    // Seen marks are set here even when the call comes from outside Render.
    Collect(camera, camera.projectionMatrix() * camera.worldToCameraMatrix(), queue, true);
}

// Serves both the picture and the shadow pass. Layers, detail levels and the sort position come
// from the camera in both; only the culling box differs, so a shadow is cast by the same detail
// level that the picture shows.
void RenderSystem::Collect(const Camera& camera, const Matrix4x4& cullViewProjection,
                           RenderQueue& queue, bool markVisible) const {
    queue.Clear();
    std::unordered_set<const Renderer*> hidden;
    // Groups sharing a renderer leave it as the last one in the hierarchy says.
    for (const LODGroup* group :
         InHierarchyOrder(world_.scene(), LODGroup::enabledGroups(world_.scene()),
                          [](const LODGroup&) { return true; })) {
        group->CollectHidden(camera, hidden);
    }
    const auto planes = FrustumPlanes(cullViewProjection);
    for (Renderer* renderer : Renderer::allRenderers()) {
        // The cheap layer and set lookups come first, so bounds are computed only for renderers
        // that pass them.
        if (!camera.DrawsLayer(renderer->sceneObject().layer()) || hidden.count(renderer) ||
            !InsideFrustum(planes, renderer->bounds())) {
            continue;
        }
        renderer->Submit(queue, camera);
        // Marks add up over the frame's cameras: one that misses the renderer must not erase the
        // mark of one that saw it.
        renderer->visible_ = renderer->visible_ || markVisible;
    }
    queue.Sort(camera.transform().position());
}

Matrix4x4 RenderSystem::ShadowMatrix(const Camera& camera, const Light& sun) const {
    // With shadowDistance 40 the radius is 20: the box is centred 20 metres ahead of the camera
    // and reaches from 0 to 40 along its view.
    const float radius = shadowDistance * 0.5f;
    const Quaternion rotation = sun.transform().rotation();
    Vector3 center = camera.transform().position() + camera.transform().forward() * radius;
    // Snap the centre to whole texels of the map so shadow edges hold still as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(GlDevice::kShadowMapSize);
    // Snapping happens in the light's own axes, since the map's texels line up with those and not
    // with the world's. Depth stays unsnapped because it does not shift the texel grid.
    Vector3 local = Quaternion::Inverse(rotation) * center;
    local = Vector3(Mathf::Floor(local.x / texel) * texel, Mathf::Floor(local.y / texel) * texel,
                    local.z);
    center = rotation * local;
    // The eye stands three radii behind the centre and the far plane lies at six, so the centre
    // falls mid-depth and casters between the sun and the box are caught too. For radius 20 that
    // is 60 and 120 metres.
    const Vector3 eye = center - rotation * Vector3::forward() * (radius * 3.0f);
    // The light looks along its +z, while OpenGL view space looks along -z; the scale flips that
    // axis after the world has been moved into the light's space.
    const Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                           Matrix4x4::TRS(eye, rotation, Vector3::one()).inverse();
    return Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * view;
}

void RenderSystem::PrepareCamera(const Camera& camera) {
    FrameUniforms uniforms;
    uniforms.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    uniforms.ambient = ambientLight;
    // Without a sun, the light and shadow fields keep the defaults of FrameUniforms.
    if (const Light* sun = SunOf(world_.scene())) {
        uniforms.lightDirection = sun->transform().forward();
        uniforms.lightColor = sun->color * sun->intensity;
        if (sun->shadows && sun->shadowStrength > 0.0f) {
            uniforms.shadowMatrix = ShadowMatrix(camera, *sun);
            uniforms.shadowStrength = Mathf::Clamp01(sun->shadowStrength);
            // Casters come from the sun's box, not the view: shadows of things
            // just outside the picture still fall into it.
            Collect(camera, uniforms.shadowMatrix, shadowQueue_, false);
            device_->RenderShadowMap(uniforms.shadowMatrix, shadowQueue_);
        }
    }
    // Bound after the shadow pass, so that the clear and the draws that follow go to the camera's
    // target; null is the screen.
    device_->BindTarget(camera.targetTexture.get());
    device_->SetViewport(camera.pixelRect());
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
        // The second gradient colour lies 60% of the way to a dark blue: a background red of 0.5
        // becomes 0.5 + (0.05 - 0.5) * 0.6 = 0.23.
        device_->ClearGradient(camera.backgroundColor,
                               Color::Lerp(camera.backgroundColor, Color(0.05f, 0.1f, 0.3f), 0.6f));
        break;
    case CameraClearFlags::SolidColor:
        device_->Clear(true, true, camera.backgroundColor);
        break;
    case CameraClearFlags::Depth:
        // Colour is kept and depth is cleared, so this camera draws over the pictures of earlier
        // ones.
        device_->Clear(false, true, Color());
        break;
    case CameraClearFlags::Nothing:
        break;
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

// Graphics must be attached. The shadow map is collected anew from the scene even when the queue
// was prepared earlier.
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
    // Must precede the camera loop, as Collect can only switch marks on.
    for (Renderer* renderer : Renderer::allRenderers()) {
        renderer->visible_ = false;
    }
    for (const Camera* camera : DrawOrder(Camera::allCameras())) {
        // One broken camera (say, an unusable target) must not stop the others.
        try {
            RenderCamera(*camera);
        } catch (const std::exception& error) {
            Log::Error("camera '" + camera->name() + "' not drawn: " + error.what());
        }
    }
    // The last camera may have left a texture bound; the screen quads belong on the screen.
    device_->BindTarget(nullptr);
    device_->DrawOverlay(overlay_.screenQuads(), world_.screen().width, world_.screen().height);
    drawCalls_ = device_->drawCalls();
    // Every 120th drawn frame lets the device collect its garbage, about every two seconds at 60
    // frames per second.
    if (++framesSinceCollect_ >= 120) {
        framesSinceCollect_ = 0;
        device_->CollectGarbage();
    }
}

Bitmap RenderSystem::ReadPixels() const {
    if (!device_) {
        throw std::logic_error("ReadPixels needs graphics (AttachGraphics)");
    }
    device_->BindTarget(nullptr);
    return device_->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(world_.screen().width),
                                    static_cast<float>(world_.screen().height)));
}

Bitmap RenderSystem::ReadPixels(RenderTexture& texture) const {
    if (!device_) {
        throw std::logic_error("ReadPixels needs graphics (AttachGraphics)");
    }
    device_->BindTarget(&texture);
    Bitmap image = device_->ReadPixels(Rect(0.0f, 0.0f, static_cast<float>(texture.width()),
                                            static_cast<float>(texture.height())));
    // Puts the screen back as the target, so later drawing does not land in the texture.
    device_->BindTarget(nullptr);
    return image;
}

void RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    SavePng(ReadPixels(), path);
}

} // namespace engine
