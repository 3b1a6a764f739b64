#pragma once

#include <cstdint>

class SalePopup;

/// The screen that offers a sale popup: asked to open its store at the offer's category.
class SalePopupDelegate {
public:
    virtual ~SalePopupDelegate() = default;
    /// `StoreHelper::CategoryType` and `StoreHelper::SubCategoryType`.
    virtual void onSaleStoreRequest(SalePopup* popup, int32_t category, int32_t subcategory) = 0;
};
