#pragma once

#include "nxkit/core/PropertyValue.h"

#include <string>

class ZDictionary;
class ZNumber;
class ZString;

/// One fixed rule per type for moving values between the framework's objects
/// and standard values. An absent input gives an absent output, except
/// toStdString, which gives the empty string.
namespace ZNative {

/// UTF-8 bytes of the text; empty for null.
std::string toStdString(const ZString* text);
/// Autoreleased; bad UTF-8 sequences become U+FFFD.
ZString* stdToZString(const std::string& text);
/// Integer kind when the value equals the ceiling of its single-precision
/// value (3.0 gives 3), real kind otherwise (3.5, and 16777217.0, which
/// single precision rounds to 16777216).
ZNumber* toZNumber(double value);
/// An autoreleased empty dictionary.
ZDictionary* createDictionary();
/// Autoreleased; null unless value is a dictionary. Strings, numbers and
/// nested dictionaries are kept; arrays are logged as "-array" and skipped,
/// as are nulls.
ZDictionary* toZDictionary(const NX3::PropertyValue& value);
/// A dictionary value in the ZDictionary's insertion order (null for null):
/// nested dictionaries, strings and numbers by their kind; other objects skipped.
NX3::PropertyValue toPropertyValue(const ZDictionary* dictionary);

} // namespace ZNative
