/*
 * Builds a tree from zero-terminated text and returns its root with one reference kept, or null
 * when parsing gives no root.
 */
#include "game/online/DefaultDocument.h"

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"

#include <cstring>

XMLNode* keepDefaultDocument(const char* text)
{
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(text, static_cast<int32_t>(std::strlen(text))));
    XMLNode* root = document->root;
    if (root)
        root->retain();
    document->release();
    return root;
}
