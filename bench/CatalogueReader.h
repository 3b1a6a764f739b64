#pragma once

// Hands a loaded store catalogue to its parser, as the store's loader does.

#include "game/store/StoreF2pXmlParser.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

class CatalogueReader : public XMLDomLoaderDelegate {
public:
    explicit CatalogueReader(StoreF2pXmlParser& parser) : parser(parser) { }
    void xmlLoaded(XMLNode* root, ZString*, bool success) override
    {
        if (root && success)
            parser.read(root);
    }
    StoreF2pXmlParser& parser;
};
