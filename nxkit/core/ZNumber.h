#pragma once

#include "nxkit/core/ZValuable.h"

#include <cstdint>

/// An integer (kind 0) or real (kind 1) number.
class ZNumber : public ZValuable {
public:
    /// Autoreleased integer 0.
    static ZNumber* create();
    static ZNumber* numberWithInt(int32_t value);
    static ZNumber* numberWithLong(int64_t value);
    static ZNumber* numberWithLongLong(int64_t value);
    static ZNumber* numberWithDouble(double value);

    ZNumber* initWithInt(int32_t value);

    /// The integer, or the real truncated toward zero.
    int32_t intValue() const;
    int64_t longValue() const;
    /// The real, or the integer converted.
    double doubleValue() const;
    bool boolValue() const;

    /// Not symmetric: the integer 3 equals the real 3.7 (compared as
    /// integers), the real 3.7 does not equal the integer 3.
    bool isEqual(const ZObject* other) const override;
    const char* className() const override { return "ZNumber"; }
    ZString* toString() const override;
    ZNumber* toIntegerNumber() const override;
    ZNumber* toRealNumber() const override;

private:
    ZNumber() = default;
    static ZNumber* createInteger(int64_t value);

    int64_t m_integer = 0;
    double m_real = 0.0;
};
