#pragma once

#include "nxkit/core/ZObject.h"

class Image;
class ZString;

/// A player of a social network.
class Player : public ZObject {
public:
    /// A new autoreleased element drawing the picture, or null while there is none.
    virtual Image* picture() = 0;
    virtual bool hasPicture() = 0;
    /// The social network's id.
    virtual ZString* id() = 0;
    /// The display name, or null.
    virtual ZString* name() = 0;
    /// False while the name is still being asked for.
    virtual bool isNameResolved() = 0;
};
