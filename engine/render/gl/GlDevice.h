#pragma once
// The OpenGL 3.3 core back end: shader programs, GPU copies of meshes and
// textures (uploaded when their version changes, freed once their asset is
// gone), render targets, and the draw calls the render system issues. Every
// call needs the context that was current when the device was made.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Mesh;
class Material;
class Texture;
class RenderTexture;

// Per-camera shading inputs.
struct FrameUniforms {
    Matrix4x4 viewProjection;
    Vector3 lightDirection{0.0f, -1.0f, 0.0f}; // world, the way the light shines
    Color lightColor = Color::black();         // colour * intensity; black: no light
    Color ambient{0.3f, 0.3f, 0.3f, 1.0f};
    Matrix4x4 shadowMatrix;      // world to the shadow map's clip space
    float shadowStrength = 0.0f; // 0: no shadows
};

class GlDevice {
public:
    GlDevice(); // compiles the shaders; throws std::runtime_error on failure
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Binds the default framebuffer (nullptr) or a render texture's.
    void BindTarget(RenderTexture* target);
    // Viewport and scissor in pixels of the bound target.
    void SetViewport(const Rect& pixels);
    void Clear(bool color, bool depth, const Color& clearColor);
    // A vertical gradient behind everything (the skybox clear).
    void ClearGradient(const Color& horizon, const Color& zenith);

    void BeginFrame(const FrameUniforms& uniforms);
    // Renders the opaque meshes of `queue` into the shadow map seen through
    // `lightViewProjection`; leaves the shadow framebuffer bound.
    void RenderShadowMap(const Matrix4x4& lightViewProjection, const RenderQueue& queue);
    static constexpr int kShadowMapSize = 1024; // texels per side
    void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& model);
    // Skinned on the GPU; `bones` are world matrices (bone * bind pose), at most kMaxBones.
    void DrawSkinned(const Mesh& mesh, int subMesh, const Material& material,
                     std::span<const Matrix4x4> bones);
    // Triangles of world-space vertices with the material's colour and texture.
    void DrawDynamic(std::span<const DynamicVertex> vertices,
                     std::span<const std::uint32_t> indices, const Material& material);
    // Screen quads in submission order, alpha blended, pixels of a w x h target.
    void DrawOverlay(const std::vector<Overlay2D::ScreenQuad>& quads, int width, int height);
    // Every item of a sorted queue.
    void Execute(const RenderQueue& queue);
    // World quads of the overlay through the frame's camera, depth tested.
    void DrawWorldQuads(const std::vector<Overlay2D::WorldQuad>& quads);

    // The bound target's pixels in `pixels` (bottom-left origin).
    Bitmap ReadPixels(const Rect& pixels) const;
    void Finish() const;
    // Frees GPU copies of assets that no longer exist.
    void CollectGarbage();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

    static constexpr int kMaxBones = 64;

private:
    struct Program;
    struct MeshBuffers;
    struct TextureObject;
    struct TargetObject;

    void CreateShadowMap();
    MeshBuffers& Buffers(const Mesh& mesh);
    unsigned TextureId(const Texture* texture);
    TargetObject& Target(const RenderTexture& texture);
    void UseMaterial(Program& program, const Material& material, bool skinned);
    void SetBlend(bool transparent);
    void DrawIndexed(MeshBuffers& buffers, const Mesh& mesh, int subMesh);
    void DrawOverlayBatch(const std::vector<OverlayVertex>& vertices,
                          const std::vector<std::uint32_t>& indices,
                          const Overlay2D::ScreenQuad& style);

    std::unique_ptr<Program> lit_;
    std::unique_ptr<Program> skinned_;
    std::unique_ptr<Program> overlay_;
    std::unique_ptr<Program> gradient_;
    std::unordered_map<const Mesh*, MeshBuffers> meshes_;
    std::unordered_map<const Texture*, TextureObject> textures_;
    std::unordered_map<const RenderTexture*, TargetObject> targets_;
    unsigned dynamicVao_ = 0;
    unsigned dynamicVbo_ = 0;
    unsigned dynamicIbo_ = 0;
    unsigned emptyVao_ = 0;
    unsigned overlayVao_ = 0;
    unsigned shadowFramebuffer_ = 0;
    unsigned shadowTexture_ = 0;
    FrameUniforms frame_;
    int drawCalls_ = 0;
};

} // namespace engine
