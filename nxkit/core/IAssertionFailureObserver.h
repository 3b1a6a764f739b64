#pragma once

namespace NX3 {

/// Told about every failed NX3_ASSERT. The observer decides what happens next;
/// the one installed at start-up stops the program.
class IAssertionFailureObserver {
public:
    virtual ~IAssertionFailureObserver() = default;
    virtual void onAssertionFailed(const char* file, int line, const char* expression) = 0;
};

/// Stores the process-wide observer (not owned; null removes it).
void setAssertionFailureObserver(IAssertionFailureObserver* observer);

/// Hands a failed check to the observer. With no observer stored it stops the
/// program through NX::assertionFailed, as the start-up observer does.
void reportAssertionFailure(const char* file, int line, const char* function, const char* expression);

} // namespace NX3

/// Checks a precondition in every build type.
#define NX3_ASSERT(expression)                                                          \
    do {                                                                                \
        if (!(expression))                                                              \
            ::NX3::reportAssertionFailure(__FILE__, __LINE__, __func__, #expression);   \
    } while (0)
