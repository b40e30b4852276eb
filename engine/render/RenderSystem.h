#pragma once
// Draws the world. Each frame, when a GL context is attached, every enabled
// camera draws (cameras with a target texture first, then by `depth`): clear,
// opaque renderers, transparent ones back to front, the overlay's world
// quads; then the overlay's screen quads go on top in submission order.
// Headless (no context attached) Render does nothing, but the overlay still
// collects and the camera maths works. The overlay is emptied at the start of
// each frame, so after a frame it still holds what that frame drew; submit to
// it before this system's Render (it runs last, order 1000).

#include <filesystem>
#include <memory>

#include "engine/core/math/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Camera;
class Light;
class GlDevice;
class RenderTexture;
class World;

class RenderSystem : public WorldSystem {
public:
    Color ambientLight{0.36f, 0.38f, 0.44f, 1.0f}; // added to every lit surface
    float shadowDistance = 40.0f; // metres in front of each camera that shadows cover

    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    int order() const override { return 1000; }

    Overlay2D& overlay() { return overlay_; }

    // Starts drawing through the GL context current on this thread (compiles
    // the shaders; throws std::runtime_error when it cannot).
    void AttachGraphics();
    // Frees the GPU objects; the context must still be current.
    void DetachGraphics();
    bool hasGraphics() const { return device_ != nullptr; }

    // The screen's pixels as the last frame left them (bottom-left origin).
    // Throws std::logic_error without graphics.
    Bitmap ReadPixels() const;
    Bitmap ReadPixels(RenderTexture& texture) const;
    // Writes ReadPixels() as a PNG; throws std::runtime_error when it cannot.
    void SaveScreenshot(const std::filesystem::path& path) const;

    // What `camera` would draw: the renderers of its layers whose bounds reach
    // into its view, sorted. Works headless.
    void CollectDraws(const Camera& camera, RenderQueue& queue) const;
    // Draws one camera into its target now (needs graphics).
    void RenderCamera(const Camera& camera);
    // Draws a prepared queue through `camera`'s view (the benchmark's baseline).
    void RenderQueueThrough(const Camera& camera, const RenderQueue& queue);

    int drawCallsLastFrame() const { return drawCalls_; }
    GlDevice* device() { return device_.get(); }

    void BeginFrame(World& world) override;
    void Render(World& world) override;

private:
    // The renderers `camera` draws whose bounds reach into `cullViewProjection`'s
    // box; `markVisible` records them as seen.
    void Collect(const Camera& camera, const Matrix4x4& cullViewProjection, RenderQueue& queue,
                 bool markVisible) const;
    // Shadow map, target, clear and the frame's shading inputs.
    void PrepareCamera(const Camera& camera);
    // World to shadow-map clip space for `camera`: the sun's view of a box
    // covering the first shadowDistance metres in front of the camera.
    Matrix4x4 ShadowMatrix(const Camera& camera, const Light& sun) const;

    World& world_;
    Overlay2D overlay_;
    std::unique_ptr<GlDevice> device_;
    RenderQueue queue_;
    RenderQueue shadowQueue_;
    int drawCalls_ = 0;
    int framesSinceCollect_ = 0;
};

} // namespace engine
