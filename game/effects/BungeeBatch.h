#pragma once

#include "nxkit/ui/BaseElement.h"

class Bungee;

/// Draws the ropes of a level in one pass: every registered drawer's strips
/// go out in a single draw call. Drawers whose rope has left are dropped.
class BungeeBatch : public BaseElement {
public:
    static BungeeBatch* create();

    BungeeBatch* init() override;
    void dealloc() override;
    const char* className() const override { return "BungeeBatch"; }
    void draw() override;

    /// The drawer stops drawing itself.
    void add(Bungee* drawer);
    int32_t getDrawerCount() const;

private:
    ZArray<Bungee>* m_drawers = nullptr;
};
