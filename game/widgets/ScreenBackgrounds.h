#pragma once

#include "nxkit/core/ResourceId.h"

class BaseElement;
class Texture2D;

// Backgrounds of the menu, developer and video screens. Every builder returns its element autoreleased.

/// An opaque image of the quad covering the whole screen, cut at the edges where the shapes differ.
BaseElement* createFullScreenImage(ResourceId image);
/// The menus' full-screen background picture.
BaseElement* createDefaultBackground();
/// The orange-tinted vignette stretched over the screen, laid over the default background.
BaseElement* createVignette();
/// The whole texture stretched to at least 1024 × 1136 and the screen; null for a null texture.
BaseElement* createTextureBackground(Texture2D* texture);
