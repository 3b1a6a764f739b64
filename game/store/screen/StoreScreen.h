#pragma once

#include <cstdint>
#include <memory>
#include <string>

class StoreF2pDataProvider;
class View;

/// The store as the screens that offer it see it: they open it and read its catalogue, never its controller.
namespace StoreScreen {

/// Opens the store over `parent` as its child view `index` (menu 4, map 0, level 1) and activates it.
void show(View* parent, int32_t index, const std::string& source, int32_t category, int32_t subCategory,
          int32_t tutorialType);
/// The catalogue set in place of "store.xml" (tests), read afresh; null when none is set.
std::shared_ptr<StoreF2pDataProvider> replacedCatalogue();

} // namespace StoreScreen
