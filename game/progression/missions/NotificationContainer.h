#pragma once

#include "nxkit/core/ResourceId.h"

#include <cstdint>

class BaseElement;
class Timeline;
class View;
class ZString;

/// The slide-up completion panel of the mission and achievement banners: a background
/// with decorations, an optional icon in its frame and two lines fitted to their boxes.
/// An empty icon id draws the frame alone; the second line is the STR_MENU text of
/// secondLine. Writes the panel's size; the element starts just below its parent's
/// bottom edge. Autoreleased.
BaseElement* createNotificationContainer(ResourceId icon, int32_t secondLine, ZString* firstLine, float& outWidth,
                                         float& outHeight, const char* name);

/// The screen a banner goes on: the root's active view, or that view's own active view; null without a root.
View* notificationScreen();

/// The banner's slide on its panel, from height below the bottom edge at x: rises in 0.5 s, holds 2 s,
/// sinks in 0.5 s. Autoreleased.
Timeline* notificationSlide(float x, float height);
