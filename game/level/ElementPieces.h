#pragma once

#include <cstdint>
#include <initializer_list>

class BaseElement;
class Timeline;
class TimelineDelegate;

/// The layers of an element file that take part in the clips, centred, with `delegate` told when their
/// timelines end; without the file an empty element of the given size, so the screen still builds.
BaseElement* createElementPiece(int64_t file, std::initializer_list<int32_t> clips, TimelineDelegate* delegate,
                                float width, float height);
/// The child of that name, null without the element or the child.
BaseElement* namedChild(BaseElement* element, const char* name);
/// The timeline's index in its element, -1 for none.
int32_t timelineIndexOf(Timeline* timeline);
