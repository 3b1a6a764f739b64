#pragma once

/// What a draw's fragments are known to be: all opaque; all of colour and alpha 0; or either.
enum class FragmentAlpha { Opaque, Clear, Mixed };

/// The blending of one draw, changed where that gives the same pixels while the blending in force is source over
/// (straight or premultiplied alpha): an opaque fragment is written as it is, so GL_BLEND goes off and a software
/// rasterizer writes the pixels without reading and mixing them; a clear fragment changes nothing, so with the
/// stencil test off (no stencil to mark) the draw is left out. Puts GL_BLEND back when it ends. GL thread only.
class OpaqueDrawScope {
public:
    explicit OpaqueDrawScope(FragmentAlpha alpha);
    ~OpaqueDrawScope();
    OpaqueDrawScope(const OpaqueDrawScope&) = delete;
    OpaqueDrawScope& operator=(const OpaqueDrawScope&) = delete;

    /// Whether the draw blends.
    bool blends() const { return blending; }
    /// Whether the draw would change nothing and is left out.
    bool skips() const { return skipping; }

private:
    bool blending = false;
    bool skipping = false;
    bool switchedOff = false;
};
