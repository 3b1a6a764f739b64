/*
 * Leaves drawing and XML set-up to shared code, supplying batchDraw and a new box.
 */
#include "nxkit/ui/HBox.h"

#include "nxkit/ui/DrawBatch.h"

void HBox::draw()
{
    drawBaseElementBatched(this, batchDraw);
}

HBox* HBox::createFromXml(const XMLNode* node)
{
    return static_cast<HBox*>(initFromXml(new HBox(), node));
}
