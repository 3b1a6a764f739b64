#pragma once

/// The GLSL ES 1.00 sources of the stock programs.
namespace ShaderSources {

/// Solid and textured kinds.
extern const char* const kPlainVertex;
/// Per-vertex-colour kinds.
extern const char* const kColoredVertex;
extern const char* const kSolidFragment;
extern const char* const kColoredFragment;
/// Defines NO_MASK; the mask variant turns it into MASK, which compiles in
/// the alpha test.
extern const char* const kTexturedFragment;
extern const char* const kColoredTexturedFragment;

} // namespace ShaderSources
