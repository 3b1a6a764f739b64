#include "nxkit/ui/HBox.h"

#include "nxkit/ui/DrawBatch.h"

void HBox::draw()
{
    if (!batchDraw) {
        BaseElement::draw();
        return;
    }
    beginDrawBatch();
    BaseElement::draw();
    flushDrawBatch();
}

HBox* HBox::createFromXml(const XMLNode* node)
{
    return static_cast<HBox*>(initFromXml(new HBox(), node));
}
