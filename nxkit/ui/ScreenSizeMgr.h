#pragma once

#include "nxkit/core/Vector.h"

#include <cstdint>

class BaseElement;

/// Maps the screen onto the design area: keeps the design size, the drawable
/// size and the safe-area insets, derives the scale and margins, publishes
/// three anchors (screen, safe area, design area) and moves or stretches the
/// elements attached to them whenever the layout changes. Static operations
/// over process-wide state; the layout itself runs on the main thread.
class ScreenSizeMgr {
public:
    /// Anchor ids.
    enum : int32_t {
        ANCHOR_SCREEN = 0,
        ANCHOR_SAFE_AREA = 1,
        ANCHOR_DESIGN = 2,
    };

    /// `safeAreaMode` values; any other value stretches each axis on its own.
    enum : int32_t {
        SAFE_AREA_FIT = 0,
        SAFE_AREA_FILL = 1,
        SAFE_AREA_STRETCH = 2,
    };

    /// Attachment flags beyond the alignment bits 0 to 5 of `BaseElement`.
    enum : int32_t {
        ATTACH_ANCHOR_WIDTH = 0x100,
        ATTACH_ANCHOR_HEIGHT = 0x200,
        ATTACH_SCALE_X_TO_SCREEN = 0x400,
        ATTACH_SCALE_Y_TO_SCREEN = 0x800,
        ATTACH_STRETCH_X = 0x1000,
        ATTACH_STRETCH_Y = 0x2000,
    };

    /// Distances from the drawable area's edges to an anchor's edges, in design units.
    struct AnchorRect {
        float top = 0.0f;
        float bottom = 0.0f;
        float left = 0.0f;
        float right = 0.0f;
    };

    /// Told about one element; the registry keeps the pointer and never deletes it.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// After every layout computation, and once when registered.
        virtual void onScreenSizeChanged(BaseElement* element) = 0;
        /// When the element is detached; product listeners delete themselves here.
        virtual void onDetached(BaseElement* element) = 0;
    };

    /// The design size; the caller sets the mode next, which lays out.
    static void setScreenSize(float width, float height);
    /// Takes the available size as the drawable size and lays out.
    static void setSafeAreaMode(int32_t mode);
    static void setDrawableSize(int32_t width, int32_t height);
    /// In pixels; used by the next layout.
    static void setSafeAreaInsets(float top, float bottom, float left, float right);

    /// (0, 0) for an unknown id.
    static Vector getAnchorSize(int32_t id);
    /// Side-by-side absolute differences of two anchors' rectangles; zeros
    /// when either is unknown.
    static AnchorRect getRectDifference(int32_t a, int32_t b);
    /// Corners of the drawable area in design coordinates.
    static Vector getScreenTopLeft();
    static Vector getScreenTopRight();
    static Vector getScreenBottomLeft();
    static Vector getScreenBottomRight();
    struct Corners {
        Vector topLeft;
        Vector bottomRight;
    };
    /// Both from one look-up of the anchors, for what tests a point every frame.
    static Corners getScreenCorners();

    /// Attaches the element to an anchor (replacing the flags of an earlier
    /// attachment to the same anchor) and applies it at once. With an
    /// alignment bit the element's first attached position becomes its home.
    static void attachElement(BaseElement* element, int32_t flags, int32_t anchorId);
    /// Keeps the first listener of an element and calls it once.
    static void addListener(BaseElement* element, Listener* listener);
    /// Forgets the element; its listener gets onDetached. Every element's dealloc calls it.
    static void detachElement(BaseElement* element);
    /// Per frame; nothing to do.
    static void update(float delta);

    static inline int32_t safeAreaMode = SAFE_AREA_FIT;
    /// Pixels.
    static inline float drawableWidth = 0.0f;
    static inline float drawableHeight = 0.0f;
    static inline float viewportX = 0.0f;
    static inline float viewportY = 0.0f;
    /// Drawable size minus the viewport origin, pixels.
    static inline float availableWidth = 0.0f;
    static inline float availableHeight = 0.0f;
    static inline float designWidth = 0.0f;
    static inline float designHeight = 0.0f;
    /// Pixels per design unit.
    static inline float scaleX = 0.0f;
    static inline float scaleY = 0.0f;
    static inline float inverseScaleX = 0.0f;
    static inline float inverseScaleY = 0.0f;
    /// Margin between the safe area and the design area, design units.
    static inline float offsetX = 0.0f;
    static inline float offsetY = 0.0f;
    /// The whole drawable area, design units.
    static inline float fullWidth = 0.0f;
    static inline float fullHeight = 0.0f;
    /// Pixels.
    static inline float insetTop = 0.0f;
    static inline float insetBottom = 0.0f;
    static inline float insetLeft = 0.0f;
    static inline float insetRight = 0.0f;

private:
    static void computeLayout();
    static void applyAttachment(BaseElement* element, int32_t flags, int32_t anchorId);
    static void reapplyAttachments();
    static void notifyListeners();
    static void relayout();
};
