#pragma once

class BaseElement;
class Timeline;

/// Timeline 0 fades the element out over 0.5 s and makes it untouchable; timeline 1 fades it in and makes it
/// touchable again.
void addFadeTimelines(BaseElement* element);
/// A looping squash and stretch around the element's scale ((1, 1) for null): a second's rest, then a 0.62 s
/// wobble. The caller adds and plays it.
Timeline* createPulseTimeline(BaseElement* element);
