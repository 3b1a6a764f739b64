#pragma once

#include "nxkit/core/ZObject.h"

class ZString;
class ZNumber;

/// A value object with a kind: 0 integer number, 1 real number, 2 string.
class ZValuable : public ZObject {
public:
    enum Kind : int32_t { Integer = 0, Real = 1, String = 2 };

    /// Autoreleased text of the value.
    virtual ZString* toString() const = 0;
    /// Autoreleased integer number of the value.
    virtual ZNumber* toIntegerNumber() const = 0;
    /// Autoreleased real number of the value.
    virtual ZNumber* toRealNumber() const = 0;

    int32_t kind = Integer;
};
