#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/ui/BaseElementInterface.h"

class View;

/// Performs a view's switch from one child view to another; while active it
/// takes over the view's update and drawing. Neither the delegate nor the
/// views passed to `start` are retained.
class ViewTransitionInterface : public ZObject, public BaseElementInterface {
public:
    virtual void start(View* from, View* to) = 0;
    virtual bool isActive() = 0;
};
