#pragma once

// The sample game design from the source tree, for the benchmarks whose elements read it (the promo curtain's
// driver and hook).

#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"

#include <fstream>
#include <sstream>
#include <string>

inline void loadSampleDesign()
{
    std::ifstream in(std::string(NX_SOURCE_DIR) + "/assets/maps/!_MasterGameDesignDocument.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
    MasterGameDesign::instance()->xmlLoaded(document->root, MasterGameDesign::getDocumentName(), true);
    document->release();
}
