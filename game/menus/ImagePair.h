#pragma once

#include "nxkit/core/ResourceId.h"

class BaseElement;
class Image;

/// A symmetric picture from one half: the image and its mirror side by side, meeting in the middle. width −1
/// keeps the image's natural width, any other width scales each half to it. The halves go to the out arguments
/// that are not null. Autoreleased.
BaseElement* createImagePair(ResourceId image, float width, Image** left, Image** right);
