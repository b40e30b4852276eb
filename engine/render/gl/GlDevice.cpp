/*
 * Draws queued meshes, skinned meshes, dynamic geometry and 2D quads with OpenGL 3.3, creating GPU
 * copies of meshes, textures and render targets on first use. Those copies sit in maps keyed by
 * object address; a liveness handle detects a reused address and, for meshes and textures, a
 * version detects changed content. A frame binds a target, sets the viewport, calls BeginFrame()
 * for the shared uniforms and then Execute(). RenderShadowMap() comes before that, because it
 * replaces the framebuffer, viewport and frame uniforms. CollectGarbage() frees the copies of dead
 * objects, and the GL context must be current for all of this, destruction included.
 */
#include "engine/render/gl/GlDevice.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlShaders.h"

namespace engine {

namespace {

// The values 0 to 5 are used directly as attribute locations, so the surface shaders must declare
// their inputs at the same numbers.
enum Attribute : GLuint { kPosition, kNormal, kUV, kColor, kBoneIndex, kBoneWeight };

// Returns a shader the caller must delete. On failure the log is copied, cut to the buffer size,
// before the shader is deleted, since the log goes with it.
GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader compilation failed: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, const char* defines) {
    // GLSL wants #version ahead of all other code, so the defines go after it and before the body.
    // This is how one source yields both the plain and the skinned program.
    const std::string header = std::string("#version 330 core\n") + defines;
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached to a program is only marked for deletion here; GL frees it together
    // with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader link failed: ") + log);
    }
    return program;
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // Inverse transpose of the upper 3x3, so scaled objects keep unit-correct normals.
    const Matrix4x4 inverse = model.inverse();
    // The output is column-major, as glUniformMatrix3fv reads it with GL_FALSE. Swapping the
    // indices on the read does the transpose: out[1], column 0 row 1, takes inverse(0, 1). For a
    // scale of (2, 1, 1) the first diagonal entry becomes 0.5. Lengths are not restored here.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            out[col * 3 + row] = inverse(col, row);
        }
    }
}

// Sub-meshes whose indices leave the vertex range (the vertices were replaced
// after the triangles) are skipped instead of read out of bounds.
std::vector<bool> DrawableSubMeshes(const Mesh& mesh) {
    std::vector<bool> drawable(static_cast<std::size_t>(mesh.subMeshCount()), true);
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMeshDescriptor& range = mesh.GetSubMesh(s);
        for (int i = range.indexStart; i < range.indexStart + range.indexCount; ++i) {
            // Added in 64 bits so a large 32-bit index cannot wrap. Index 3 with baseVertex 2
            // addresses vertex 5, which is past the end of a 5-vertex mesh, so that sub-mesh is
            // marked undrawable.
            const std::int64_t index =
                static_cast<std::int64_t>(mesh.indices()[static_cast<std::size_t>(i)]) +
                range.baseVertex;
            if (index >= mesh.vertexCount()) {
                drawable[static_cast<std::size_t>(s)] = false;
                break;
            }
        }
    }
    return drawable;
}

// One block per attribute in the bound array buffer, set up on the bound VAO.
void UploadVertices(const Mesh& mesh) {
    const std::size_t n = mesh.vertices().size();
    // An attribute whose count no longer matches the vertices reads as missing.
    const auto sized = [n](std::size_t count, std::size_t bytes) {
        return count == n ? bytes : 0;
    };
    std::vector<float> bone;
    std::vector<float> weight;
    // Bone indices are sent as floats because glVertexAttribPointer feeds float inputs. When the
    // weight count does not match the vertices both lists stay empty, and so do their blocks
    // below.
    if (mesh.boneWeights().size() == n) {
        for (const BoneWeight& w : mesh.boneWeights()) {
            for (std::size_t k = 0; k < 4; ++k) {
                bone.push_back(static_cast<float>(w.boneIndex[k]));
                weight.push_back(w.weight[k]);
            }
        }
    }
    struct Block {
        Attribute attribute;
        GLint components;
        const void* data;
        std::size_t bytes;
    };
    const Block blocks[] = {
        {kPosition, 3, mesh.vertices().data(), n * sizeof(Vector3)},
        {kNormal, 3, mesh.normals().data(), sized(mesh.normals().size(), n * sizeof(Vector3))},
        {kUV, 2, mesh.uv().data(), sized(mesh.uv().size(), n * sizeof(Vector2))},
        {kColor, 4, mesh.colors().data(), sized(mesh.colors().size(), n * sizeof(Color))},
        {kBoneIndex, 4, bone.data(), bone.size() * sizeof(float)},
        {kBoneWeight, 4, weight.data(), weight.size() * sizeof(float)},
    };
    // The buffer is sized first and then filled block by block. Four vertices with only positions
    // and uv take 48 + 32 = 80 bytes, with uv starting at offset 48.
    std::size_t total = 0;
    for (const Block& block : blocks) {
        total += block.bytes;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
    std::size_t offset = 0;
    for (const Block& block : blocks) {
        if (block.bytes == 0) {
            // The VAO remembers enabled arrays from an earlier upload, so an attribute the mesh
            // has lost must be switched off. It then reads the constant set in the constructor.
            glDisableVertexAttribArray(block.attribute);
            continue;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(block.bytes), block.data);
        glEnableVertexAttribArray(block.attribute);
        // Stride 0 means tightly packed values. The call also records the currently bound array
        // buffer in the VAO, so drawing later needs the VAO alone.
        glVertexAttribPointer(block.attribute, block.components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
        offset += block.bytes;
    }
}

// The whole index list into the bound element buffer, narrowed for 16-bit meshes.
void UploadIndices(const Mesh& mesh) {
    if (mesh.indexFormat() == IndexFormat::UInt16) {
        const std::vector<std::uint16_t> narrow(mesh.indices().begin(), mesh.indices().end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(narrow.size() * sizeof(std::uint16_t)), narrow.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
    }
}

} // namespace

// Owns one linked program and the locations of its uniforms. A name the program does not use gives
// -1, which glUniform calls silently ignore, so this one struct fits the surface, overlay and
// gradient shaders alike.
struct GlDevice::Program {
    GLuint id = 0;
    GLint viewProjection, model, normalMatrix, texST, bones, mainTex, color, emission, lit,
        lightDirection, lightColor, ambient, targetSize, horizon, zenith, shadowMap, shadowMatrix,
        shadowStrength;

    Program(const char* vertex, const char* fragment, const char* defines = "")
        : id(Link(vertex, fragment, defines)) {
        const auto at = [this](const char* name) {
            return glGetUniformLocation(id, name);
        };
        viewProjection = at("uViewProjection");
        model = at("uModel");
        normalMatrix = at("uNormalMatrix");
        texST = at("uTexST");
        bones = at("uBones");
        mainTex = at("uMainTex");
        color = at("uColor");
        emission = at("uEmission");
        lit = at("uLit");
        lightDirection = at("uLightDirection");
        lightColor = at("uLightColor");
        ambient = at("uAmbient");
        targetSize = at("uTargetSize");
        horizon = at("uHorizon");
        zenith = at("uZenith");
        shadowMap = at("uShadowMap");
        shadowMatrix = at("uShadowMatrix");
        shadowStrength = at("uShadowStrength");
    }
    ~Program() { glDeleteProgram(id); }
    // A copy would delete the same GL program twice.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
};

// GPU copy of one mesh. It has no destructor: CollectGarbage() and ~GlDevice() delete the names,
// so erasing an entry anywhere else would leak them.
struct GlDevice::MeshBuffers {
    // Holding the shared pointer also keeps the liveness block allocated, so its address cannot be
    // reused and comparing pointers is reliable.
    std::shared_ptr<detail::Liveness> owner; // tells a freed mesh from a new one at its address
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<bool> drawable; // per sub-mesh: every index inside the vertices
};

// GPU copy of an ordinary texture, tracked by owner and version in the same way as a mesh.
struct GlDevice::TextureObject {
    std::shared_ptr<detail::Liveness> owner;
    std::uint64_t version = 0;
    GLuint id = 0;
};

// Framebuffer with colour texture and depth buffer for a render texture. It has no version because
// its pixels are produced by drawing and not uploaded.
struct GlDevice::TargetObject {
    std::shared_ptr<detail::Liveness> owner;
    GLuint framebuffer = 0, color = 0, depth = 0;
};

// Compiles the four programs first, so a current GL context is required and a shader error
// surfaces as an exception. lit_ and skinned_ share their sources and differ only in the SKINNED
// define.
GlDevice::GlDevice()
    : lit_(std::make_unique<Program>(gl_shaders::kSurfaceVertex, gl_shaders::kSurfaceFragment)),
      skinned_(std::make_unique<Program>(gl_shaders::kSurfaceVertex, gl_shaders::kSurfaceFragment,
                                         "#define SKINNED 1\n")),
      overlay_(std::make_unique<Program>(gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment)),
      gradient_(
          std::make_unique<Program>(gl_shaders::kGradientVertex, gl_shaders::kGradientFragment)) {
    glGenVertexArrays(1, &dynamicVao_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &dynamicIbo_);
    // The core profile refuses to draw without a bound VAO, so the gradient, which has no vertex
    // data, gets an empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    // Attributes a mesh lacks read these constants.
    glVertexAttrib3f(kNormal, 0.0f, 1.0f, 0.0f);
    glVertexAttrib2f(kUV, 0.0f, 0.0f);
    glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    // Index 0 with weight 1 makes a vertex without bone data follow the first bone entirely. These
    // values belong to the context and not to a VAO, so setting them once is enough.
    glVertexAttrib4f(kBoneIndex, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kBoneWeight, 1.0f, 0.0f, 0.0f, 0.0f);
    glFrontFace(GL_CW); // front faces wind clockwise in the left-handed world
    glCullFace(GL_BACK);
    CreateShadowMap();
}

// Creates a depth-only framebuffer whose texture is later sampled from unit 1. It leaves the
// default framebuffer bound and throws if the driver rejects the setup.
void GlDevice::CreateShadowMap() {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of testing the supplied depth against the
    // stored one, not the depth itself: 1 when it is less or equal, otherwise 0, possibly blended
    // by the linear filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, and GL 3.3 calls the framebuffer incomplete if a draw or read
    // buffer still names one. The setting belongs to this framebuffer, so others keep theirs.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("shadow map framebuffer incomplete");
    }
}

// Draws the queue's opaque meshes from the light's view into the shadow texture. On return the
// shadow framebuffer, its viewport and the light's uniforms are still in place, so the caller must
// bind a target, set the viewport and call BeginFrame() again before drawing the scene.
void GlDevice::RenderShadowMap(const Matrix4x4& lightViewProjection, const RenderQueue& queue) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    // SetViewport() leaves the scissor on, and glClear obeys it, so part of the map would
    // otherwise keep old depths.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // An earlier transparent draw leaves depth writes off, and glClear honours that mask.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    FrameUniforms light;
    light.viewProjection = lightViewProjection;
    // Loads the light's matrix into both surface programs. It also binds the shadow texture to
    // unit 1, which is why the unbinding has to come after it.
    BeginFrame(light);
    glActiveTexture(GL_TEXTURE1); // never sample the map being written
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // Slope-scaled offset keeps lit surfaces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const RenderQueue::Item& item : queue.items()) {
        // Transparent and dynamic items cast no shadow.
        if (item.material->transparent || item.kind == RenderQueue::Kind::Dynamic) {
            continue;
        }
        if (item.kind == RenderQueue::Kind::Mesh) {
            DrawMesh(*item.mesh, item.subMesh, *item.material, item.model);
        } else {
            DrawSkinned(*item.mesh, item.subMesh, *item.material, queue.Bones(item));
        }
    }
    // Left on, the offset would also push back the depths of the scene drawn afterwards.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Deletes what the maps and the fixed names hold; GL ignores names that are 0. The programs go
// afterwards, with their unique_ptr members, so the context must stay current until the whole
// object is gone.
GlDevice::~GlDevice() {
    for (auto& [mesh, buffers] : meshes_) {
        glDeleteVertexArrays(1, &buffers.vao);
        glDeleteBuffers(1, &buffers.vbo);
        glDeleteBuffers(1, &buffers.ibo);
    }
    for (auto& [texture, object] : textures_) {
        glDeleteTextures(1, &object.id);
    }
    for (auto& [texture, target] : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteVertexArrays(1, &dynamicVao_);
    glDeleteBuffers(1, &dynamicVbo_);
    glDeleteBuffers(1, &dynamicIbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
}

// Null selects the default framebuffer. The viewport is left alone, so SetViewport() has to follow
// when the sizes differ.
void GlDevice::BindTarget(RenderTexture* target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target ? Target(*target).framebuffer : 0);
}

// Fractions are cut off towards zero: x 10.7 becomes 10. The scissor gets the same rectangle
// because glClear ignores the viewport, and without it clearing one camera's area would wipe the
// others.
void GlDevice::SetViewport(const Rect& pixels) {
    const GLint x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
    const GLsizei w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
}

void GlDevice::Clear(bool color, bool depth, const Color& clearColor) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        // glClear skips channels and depth that are masked off, so the write masks are opened
        // first; SetBlend(true), for one, leaves depth writes disabled.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask) {
        glClear(mask);
    }
}

// Fills the background with one triangle and then clears depth. It leaves depth testing off, so
// BeginFrame() must run before scene geometry is drawn.
void GlDevice::ClearGradient(const Color& horizon, const Color& zenith) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(gradient_->id);
    glUniform4f(gradient_->horizon, horizon.r, horizon.g, horizon.b, horizon.a);
    glUniform4f(gradient_->zenith, zenith.r, zenith.g, zenith.b, zenith.a);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    // The background was drawn with the depth test off and so wrote no depth. Old depths are
    // removed here without touching the new colours.
    Clear(false, true, Color());
}

// Loads what all draws of a view share. Call it again for each view, since the values stay in the
// programs until replaced.
void GlDevice::BeginFrame(const FrameUniforms& uniforms) {
    frame_ = uniforms;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Uniforms belong to a program, so both surface programs need their own copy or skinned meshes
    // would keep the previous view's camera and light.
    for (Program* program : {lit_.get(), skinned_.get()}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, frame_.viewProjection.data());
        const Vector3 d = frame_.lightDirection.normalized();
        glUniform3f(program->lightDirection, d.x, d.y, d.z);
        glUniform3f(program->lightColor, frame_.lightColor.r, frame_.lightColor.g,
                    frame_.lightColor.b);
        glUniform3f(program->ambient, frame_.ambient.r, frame_.ambient.g, frame_.ambient.b);
        // Materials use texture unit 0 and the shadow map unit 1. UseMaterial() rebinds only unit
        // 0, so the shadow map stays in place across draws.
        glUniform1i(program->mainTex, 0);
        glUniform1i(program->shadowMap, 1);
        glUniformMatrix4fv(program->shadowMatrix, 1, GL_FALSE, frame_.shadowMatrix.data());
        glUniform1f(program->shadowStrength, frame_.shadowStrength);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 must be active again because TextureId() and Target() bind to whichever unit is
    // active, and would otherwise displace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// Transparent surfaces are still depth-tested but do not write depth, so they do not hide others
// drawn later behind them. For alpha, 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1.
void GlDevice::SetBlend(bool transparent) {
    if (transparent) {
        glEnable(GL_BLEND);
        // Destination alpha keeps covering: screenshots stay opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Makes the program current and loads the material into it. Callers set their own matrices
// afterwards, because glUniform calls write to the current program.
void GlDevice::UseMaterial(Program& program, const Material& material, bool cull) {
    glUseProgram(program.id);
    const Color& c = material.color;
    glUniform4f(program.color, c.r, c.g, c.b, c.a);
    const Color& e = material.emissionColor;
    glUniform3f(program.emission, e.r, e.g, e.b);
    glUniform1i(program.lit, material.lit ? 1 : 0);
    glUniform4f(program.texST, material.mainTextureScale.x, material.mainTextureScale.y,
                material.mainTextureOffset.x, material.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    // TextureId() runs before the bind and may bind other textures while creating or uploading, so
    // this outer bind decides what is sampled.
    glBindTexture(GL_TEXTURE_2D, TextureId(material.mainTexture.get()));
    SetBlend(material.transparent);
    // Transparent materials show both faces, whatever the caller asked for.
    if (cull && !material.transparent) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

// Returns the GPU copy of the mesh, uploading only when the mesh is new or its version differs. An
// unchanged mesh costs a lookup and two comparisons.
GlDevice::MeshBuffers& GlDevice::Buffers(const Mesh& mesh) {
    MeshBuffers& buffers = meshes_[&mesh];
    // A different liveness means another mesh now lives at this address. The GL names are kept and
    // reused, and resetting the version leads to a fresh upload.
    if (buffers.owner != mesh.liveness()) {
        buffers.owner = mesh.liveness();
        buffers.version = 0;
    }
    if (!buffers.vao) {
        glGenVertexArrays(1, &buffers.vao);
        glGenBuffers(1, &buffers.vbo);
        glGenBuffers(1, &buffers.ibo);
    }
    if (buffers.version != mesh.version()) {
        buffers.version = mesh.version();
        buffers.drawable = DrawableSubMeshes(mesh);
        // The VAO is bound first because it records the attribute layout and the element buffer.
        // With another VAO bound, these calls would alter that one instead.
        glBindVertexArray(buffers.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
        UploadVertices(mesh);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.ibo);
        UploadIndices(mesh);
    }
    return buffers;
}

// Returns the GL name to sample, uploading pixels when the version has moved. Null stands for the
// white texture, so an untextured material keeps its plain colour. It may change the binding of
// the active unit.
unsigned GlDevice::TextureId(const Texture* texture) {
    if (!texture) {
        texture = &Texture::White();
    }
    // A render texture has no CPU pixels to upload, so its colour attachment is used directly.
    if (const auto* target = dynamic_cast<const RenderTexture*>(texture)) {
        return Target(*target).color;
    }
    TextureObject& object = textures_[texture];
    if (object.owner != texture->liveness()) {
        object.owner = texture->liveness();
        // Texture versions start at 1, so 0 forces the upload below.
        object.version = 0;
    }
    if (!object.id) {
        glGenTextures(1, &object.id);
    }
    glBindTexture(GL_TEXTURE_2D, object.id);
    if (object.version != texture->version()) {
        object.version = texture->version();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->image().pixels.data());
        // Filter and wrap are applied only inside this version check, so code that changes them on
        // a live texture must call MarkChanged() for it to show.
        const bool point = texture->filterMode == FilterMode::Point;
        glGenerateMipmap(GL_TEXTURE_2D);
        // Point sampling reads the full-size level alone. Bilinear blends between mipmaps when
        // minified, which is why they are rebuilt after each upload.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return object.id;
}

// Returns the framebuffer for a render texture, allocating storage at the texture's size on first
// use or when a new object has taken the address. After that the same storage is returned
// unchanged.
GlDevice::TargetObject& GlDevice::Target(const RenderTexture& texture) {
    TargetObject& target = targets_[&texture];
    if (target.owner == texture.liveness() && target.framebuffer) {
        return target;
    }
    target.owner = texture.liveness();
    if (!target.framebuffer) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
    }
    // This can be reached in the middle of a frame, when a material samples a render texture not
    // seen before. The current framebuffer is saved and restored so drawing continues into the
    // right target.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // GL's default minification filter expects mipmaps. Only level 0 exists here, so without this
    // setting the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, texture.width(), texture.height());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render texture framebuffer incomplete");
    }
    return target;
}

// Expects the buffers that Buffers() returned for this mesh, with the wanted program already set
// up. Empty and undrawable sub-meshes are skipped and not counted as draw calls.
void GlDevice::DrawIndexed(MeshBuffers& buffers, const Mesh& mesh, int subMesh) {
    const SubMeshDescriptor& range = mesh.GetSubMesh(subMesh);
    if (range.indexCount == 0 || !buffers.drawable[static_cast<std::size_t>(subMesh)]) {
        return;
    }
    glBindVertexArray(buffers.vao);
    const bool narrow = mesh.indexFormat() == IndexFormat::UInt16;
    const std::size_t size = narrow ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    glDrawElementsBaseVertex(
        GL_TRIANGLES, range.indexCount, narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(range.indexStart) * size),
        range.baseVertex);
    ++drawCalls_;
}

// Draws one sub-mesh rigidly with the lit program. UseMaterial() has to come before the matrices,
// since it selects the program they are written to.
void GlDevice::DrawMesh(const Mesh& mesh, int subMesh, const Material& material,
                        const Matrix4x4& model) {
    MeshBuffers& buffers = Buffers(mesh);
    UseMaterial(*lit_, material, true);
    glUniformMatrix4fv(lit_->model, 1, GL_FALSE, model.data());
    float normal[9];
    NormalMatrix(model, normal);
    glUniformMatrix3fv(lit_->normalMatrix, 1, GL_FALSE, normal);
    DrawIndexed(buffers, mesh, subMesh);
}

// Takes no model matrix because the bone matrices already lead from mesh space to the world.
void GlDevice::DrawSkinned(const Mesh& mesh, int subMesh, const Material& material,
                           std::span<const Matrix4x4> bones) {
    MeshBuffers& buffers = Buffers(mesh);
    UseMaterial(*skinned_, material, true);
    // Anything past kMaxBones is dropped: 70 matrices upload 64. An empty span skips the upload,
    // since front() needs at least one element. The upload reads the matrices as one continuous
    // run of floats.
    const auto count = static_cast<GLsizei>(std::min<std::size_t>(bones.size(), kMaxBones));
    if (count > 0) {
        glUniformMatrix4fv(skinned_->bones, count, GL_FALSE, bones.front().data());
    }
    DrawIndexed(buffers, mesh, subMesh);
}

// Draws geometry supplied for this call alone. Vertices are taken as world positions, hence the
// identity matrices, and both faces are shown. Needs BeginFrame() for the camera.
void GlDevice::DrawDynamic(std::span<const DynamicVertex> vertices,
                           std::span<const std::uint32_t> indices, const Material& material) {
    if (vertices.empty() || indices.empty()) {
        return;
    }
    UseMaterial(*lit_, material, false);
    const Matrix4x4 identity;
    glUniformMatrix4fv(lit_->model, 1, GL_FALSE, identity.data());
    const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix3fv(lit_->normalMatrix, 1, GL_FALSE, normal);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    // Each call replaces the buffer's whole storage. GL still lets earlier draws finish with the
    // data they were issued with, so one buffer can serve many draws in a frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
    // Normals are not part of this layout and stay disabled on this VAO, so the lit program reads
    // the constant up vector for them.
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Draws items strictly in queue order without sorting, so any order that blending depends on must
// already be in the queue. Target, viewport and BeginFrame() must be set beforehand.
void GlDevice::Execute(const RenderQueue& queue) {
    for (const RenderQueue::Item& item : queue.items()) {
        switch (item.kind) {
        case RenderQueue::Kind::Mesh:
            DrawMesh(*item.mesh, item.subMesh, *item.material, item.model);
            break;
        case RenderQueue::Kind::Skinned:
            DrawSkinned(*item.mesh, item.subMesh, *item.material, queue.Bones(item));
            break;
        case RenderQueue::Kind::Dynamic:
            DrawDynamic(queue.Vertices(item), queue.Indices(item), *item.material);
            break;
        }
    }
}

// Draws textured quads placed in the world through the dynamic path, unlit and blended. They are
// hidden by nearer opaque geometry but write no depth themselves.
void GlDevice::DrawWorldQuads(const std::vector<Overlay2D::WorldQuad>& quads) {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    Material material;
    material.lit = false;
    material.transparent = true;
    // One draw per run of quads sharing a texture, in submission order.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int k = 0; k < 4; ++k) {
            vertices.push_back({quads[i].corners[k], quads[i].uv[k], quads[i].color});
        }
        // The corners run around the quad, and the triangles share the diagonal from corner 0 to
        // 2. The second quad in a batch has base 4 and gives 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // The end test comes first so quads[i + 1] is never read past the end. Textures A, A, B, A
        // make three draws: merging the last A with the first would change which quad lies on top.
        if (i + 1 == quads.size() || quads[i + 1].texture != quads[i].texture) {
            // Ref takes a non-const pointer, hence the cast; the draw only reads the texture.
            material.mainTexture = Ref<Texture>(const_cast<Texture*>(quads[i].texture));
            DrawDynamic(vertices, indices, material);
            vertices.clear();
            indices.clear();
        }
    }
}

// Draws screen-space quads over the finished picture, later ones on top. Width and height set the
// viewport and the size given to the shader, so they should match the bound target.
void GlDevice::DrawOverlay(const std::vector<Overlay2D::ScreenQuad>& quads, int width, int height) {
    if (quads.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(true);
    glViewport(0, 0, width, height);
    glUseProgram(overlay_->id);
    glUniform2f(overlay_->targetSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(overlay_->mainTex, 0);
    std::vector<OverlayVertex> vertices;
    std::vector<std::uint32_t> indices;
    // One draw per run of quads sharing texture and clip, in submission order.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), std::begin(quads[i].corners), std::end(quads[i].corners));
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        const bool last = i + 1 == quads.size();
        if (last || quads[i + 1].texture != quads[i].texture ||
            quads[i + 1].clipped != quads[i].clipped || !(quads[i + 1].clip == quads[i].clip)) {
            DrawOverlayBatch(vertices, indices, quads[i]);
            // Emptying the lists restarts base at 0, matching the fresh buffer the next batch
            // uploads.
            vertices.clear();
            indices.clear();
        }
    }
    // The last batch may have left its clip rectangle active, which would also restrict later
    // clears. Blending stays on and depth writes stay off until SetBlend() or Clear() changes
    // them.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Uploads and draws one run of quads. Any quad of the run can serve as style, because they share
// texture and clip.
void GlDevice::DrawOverlayBatch(const std::vector<OverlayVertex>& vertices,
                                const std::vector<std::uint32_t>& indices,
                                const Overlay2D::ScreenQuad& style) {
    if (style.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(style.clip.x), static_cast<GLint>(style.clip.y),
                  static_cast<GLsizei>(Mathf::Max(0.0f, style.clip.width)),
                  static_cast<GLsizei>(Mathf::Max(0.0f, style.clip.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureId(style.texture));
    glUseProgram(overlay_->id);
    // A separate VAO holds the overlay's layout, whose 2D positions and locations 0 to 2 differ
    // from the dynamic one. Only the vertex and index buffers are shared between them.
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    // The element buffer binding is stored in the bound VAO, so this must follow
    // glBindVertexArray.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
}

// Copies a rectangle of the currently bound framebuffer to memory, rows bottom to top as GL
// delivers them. It waits for pending drawing to finish, so it is costly in the middle of a frame.
Bitmap GlDevice::ReadPixels(const Rect& pixels) const {
    Bitmap image(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(pixels.x), static_cast<GLint>(pixels.y), image.width,
                 image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

// Blocks until the GPU has completed all commands issued so far.
void GlDevice::Finish() const {
    glFinish();
}

// Frees GL objects whose mesh, texture or render texture has been destroyed. Without regular calls
// they would stay until the device dies or a new object happens to land on the same address.
void GlDevice::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A null target in the liveness block marks a dead object; the map key itself is then a
        // dangling pointer and must not be dereferenced.
        if (!it->second.owner || it->second.owner->target) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        // erase() returns the next entry, so the iterator advances here or in the branch above,
        // never both.
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.owner || it->second.owner->target) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!it->second.owner || it->second.owner->target) {
            ++it;
            continue;
        }
        // The framebuffer and both of its attachments are separate GL objects, so each is deleted
        // explicitly.
        glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.color);
        glDeleteRenderbuffers(1, &it->second.depth);
        it = targets_.erase(it);
    }
}

} // namespace engine
