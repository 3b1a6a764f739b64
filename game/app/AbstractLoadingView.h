#pragma once

#include "nxkit/ui/BaseElement.h"

/// What a loading screen shows while its resources load.
class AbstractLoadingView : public BaseElement {
public:
    virtual void setProgress(float percent) = 0;
    virtual void reset() = 0;
    virtual bool isFinished() = 0;
    virtual void finish() = 0;
};
