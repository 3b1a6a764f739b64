#pragma once

/// What a view drives each frame: shared by elements and view transitions.
class BaseElementInterface {
public:
    virtual ~BaseElementInterface() = default;
    /// Advances by delta seconds.
    virtual void update(float delta) = 0;
    virtual void draw() = 0;
};
