/*
 * Creates boxes, either bare and autoreleased or filled from an XML node.
 */
#include "nxkit/ui/VBox.h"

VBox* VBox::alloc()
{
    VBox* box = new VBox();
    box->autorelease();
    return box;
}

VBox* VBox::createFromXml(const XMLNode* node)
{
    return static_cast<VBox*>(initFromXml(new VBox(), node));
}
