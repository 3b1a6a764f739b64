/*
 * Stores a number as either an integer or a real, with the kind telling which of the two fields
 * counts. The accessors convert on reading and leave the object unchanged, and comparison and the
 * conversions to another kind are built on those accessors. The static creators return
 * autoreleased objects.
 */
#include "nxkit/core/ZNumber.h"

#include "nxkit/core/ZString.h"

#include <cmath>

namespace {

// Truncates toward zero; NaN gives 0 and values beyond int64 stop at its ends,
// where a plain conversion would be undefined.
int64_t truncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63 as a double, one more than INT64_MAX, so the test must include
    // equality: 2^63 itself no longer fits.
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

} // namespace

ZNumber* ZNumber::createInteger(int64_t value)
{
    ZNumber* number = create();
    number->m_integer = value;
    return number;
}

ZNumber* ZNumber::create()
{
    auto* number = new ZNumber();
    number->autorelease();
    return number;
}

ZNumber* ZNumber::initWithInt(int32_t value)
{
    init();
    // Set explicitly because the object may have held a real before; a leftover m_real isn't read
    // while the kind is Integer.
    kind = Integer;
    m_integer = value;
    return this;
}

ZNumber* ZNumber::numberWithInt(int32_t value)
{
    return createInteger(value);
}

ZNumber* ZNumber::numberWithLong(int64_t value)
{
    return createInteger(value);
}

ZNumber* ZNumber::numberWithLongLong(int64_t value)
{
    return createInteger(value);
}

ZNumber* ZNumber::numberWithDouble(double value)
{
    ZNumber* number = create();
    number->kind = Real;
    number->m_real = value;
    return number;
}

int32_t ZNumber::intValue() const
{
    // Only the limits of int64 clamp; narrowing keeps the low 32 bits, so 4294967297 gives 1.
    return static_cast<int32_t>(longValue());
}

int64_t ZNumber::longValue() const
{
    return kind == Real ? truncateToInt64(m_real) : m_integer;
}

double ZNumber::doubleValue() const
{
    return kind == Real ? m_real : static_cast<double>(m_integer);
}

bool ZNumber::boolValue() const
{
    return kind == Real ? m_real != 0.0 : m_integer != 0;
}

bool ZNumber::isEqual(const ZObject* other) const
{
    // Lets a NaN equal itself, though never another NaN object.
    if (other == this)
        return true;
    const auto* number = dynamic_cast<const ZNumber*>(other);
    if (!number)
        return false;
    // The kind of this object decides how both sides are compared.
    if (kind == Real)
        return number->doubleValue() == m_real;
    return number->longValue() == m_integer;
}

ZString* ZNumber::toString() const
{
    if (kind == Real)
        return ZString::format("%1", m_real);
    return ZString::format("%1", m_integer);
}

ZNumber* ZNumber::toIntegerNumber() const
{
    return numberWithLong(longValue());
}

ZNumber* ZNumber::toRealNumber() const
{
    return numberWithDouble(doubleValue());
}
