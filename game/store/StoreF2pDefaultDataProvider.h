#pragma once

#include "game/store/StoreF2pDataProvider.h"

#include <memory>

class StoreF2pXmlParser;

/// The store data model built from the parser. Stand-in until the store screens are built: it counts the offers
/// that `standInOffers` names (0 unless a test sets it).
class StoreF2pDefaultDataProvider : public StoreF2pDataProvider {
public:
    explicit StoreF2pDefaultDataProvider(std::shared_ptr<StoreF2pXmlParser> parser) : parser(std::move(parser)) {}

    int32_t countCurrentOffers() const override { return standInOffers; }

    static inline int32_t standInOffers = 0;

private:
    std::shared_ptr<StoreF2pXmlParser> parser;
};
