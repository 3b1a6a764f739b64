#pragma once

#include "nxkit/core/IAssertionFailureObserver.h"

/// Turns every failed framework check into the first-generation fatal assertion,
/// which logs it and stops the program. One static instance is stored at start-up
/// by `NX2::initEarlyServices`.
class AssertionFailureObserver : public NX3::IAssertionFailureObserver {
public:
    /// Never returns.
    [[noreturn]] void onAssertionFailed(const char* file, int line, const char* expression) override;
};
