#pragma once

#include <memory>

class StoreF2pDefaultDataProvider;

/// The store catalogue a sale or bundle popup reads, built for it alone: the store's test catalogue when one is
/// set, else "store.xml".
std::shared_ptr<StoreF2pDefaultDataProvider> openSaleCatalogue();
