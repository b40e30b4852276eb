#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::gl_shaders {

// Lit/unlit surfaces; compiled once plain and once with SKINNED defined.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Screen-space overlay quads in pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
// A full-screen vertical gradient (skybox clear).
extern const char* const kGradientVertex;
extern const char* const kGradientFragment;

} // namespace engine::gl_shaders
