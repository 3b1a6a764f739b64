#pragma once

#include "nxkit/core/Rect.h"
#include "nxkit/core/Vector.h"

#include <cstdint>
#include <functional>
#include <vector>

class Texture2D;

/// The atlas layout of a resource's file at the current resolution, already
/// divided by the file's scale: design units.
struct QuadLayout {
    std::vector<Rect> quadRects;
    std::vector<Vector> quadOffsets;
    Vector untrimmedSize;
};

/// How image elements reach the resource manager, which installs these; in a
/// bare element tree they are empty and every lookup finds nothing.
struct ImageResources {
    /// The texture of a resource when it is already loaded, else null; loads nothing.
    static inline std::function<Texture2D*(int64_t resource)> loadedTexture;
    /// The texture of a resource, loaded on demand; null when it cannot be.
    static inline std::function<Texture2D*(int64_t resource)> texture;
    /// The resource's file layout; false when the resource is unknown.
    static inline std::function<bool(int64_t resource, QuadLayout& layout)> fileLayout;

    /// The installed lookups, null or false when none is installed.
    static Texture2D* findLoadedTexture(int64_t resource) { return loadedTexture ? loadedTexture(resource) : nullptr; }
    static Texture2D* findTexture(int64_t resource) { return texture ? texture(resource) : nullptr; }
    static bool findFileLayout(int64_t resource, QuadLayout& layout)
    {
        return fileLayout && fileLayout(resource, layout);
    }
};
