/*
 * Passes the game's store calls to the backend reached through the PurchaseObserver, which init
 * creates and every store call dereferences, so init must run first. Product requests name the
 * observer as the receiver of the answer, while promotion answers are handled here by callbacks
 * that talk to the delegate. Promotion calls also look the product up in the list given to
 * setProducts, so they succeed only once that list holds it.
 */
#include "nxkit/platform/ios/InAppPurchase.h"

#include "nxkit/core/Shared.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/platform/ios/PurchaseObserver.h"

#include <algorithm>

using NX3::Host::StoreError;
using NX3::Host::StorePromotionVisibility;

namespace {

ZString* text(const std::string& value)
{
    return ZString::createWithUtf8(value.c_str());
}

StorePromotionVisibility visibilityFor(int32_t value)
{
    switch (value) {
    case 1: return StorePromotionVisibility::Shown;
    case 2: return StorePromotionVisibility::Hidden;
    default: return StorePromotionVisibility::Default;
    }
}

} // namespace

InAppPurchase::InAppPurchase() = default;
InAppPurchase::~InAppPurchase() = default;

InAppPurchase* InAppPurchase::init()
{
    ZObject::init();
    m_observer = PurchaseObserver::create(this, NX3::Host::storeBackend());
    return this;
}

void InAppPurchase::dealloc()
{
    // The observer was given a pointer to this object, so it is destroyed before the product list
    // and the base object are torn down.
    m_observer.reset();
    zReleaseAndSet(products, static_cast<ZArray<ProductData>*>(nullptr));
    ZObject::dealloc();
}

bool InAppPurchase::canMakePayments()
{
    return m_observer->store().canMakePayments();
}

void InAppPurchase::buyProduct(ZString* productId)
{
    if (productId)
        m_observer->store().addPayment(productId->getUtf8String());
}

void InAppPurchase::restorePurchases()
{
    m_observer->store().restoreCompletedTransactions();
}

void InAppPurchase::requestProducts(ZArray<ZString>* productIds)
{
    if (!productIds || !canMakePayments())
        return;
    std::vector<std::string> ids;
    for (int32_t i = 0; i < productIds->count(); ++i) {
        ZString* id = productIds->objectAtIndex(i);
        // Null entries are skipped and the first occurrence of each id is kept in order: a, b, a
        // asks for a, b.
        if (id && std::find(ids.begin(), ids.end(), id->getUtf8String()) == ids.end())
            ids.push_back(id->getUtf8String());
    }
    // An empty array, or one holding only nulls, still sends a request, with no ids in it.
    m_observer->store().requestProducts(ids, m_observer.get());
}

void InAppPurchase::setProducts(ZArray<ProductData>* list)
{
    // Retaining comes first because the caller may pass the list already held; releasing first
    // could destroy it before it is stored again.
    if (list)
        list->retain();
    zReleaseAndSet(products, list);
}

ProductData* InAppPurchase::findProduct(ZString* productId)
{
    if (!productId || !products)
        return nullptr;
    for (int32_t i = 0; i < products->count(); ++i) {
        ProductData* product = products->objectAtIndex(i);
        // Entries without an identifier are passed over, so a partly filled product cannot match
        // or break the search.
        if (product && product->productId && product->productId->isEqualToString(productId))
            return product;
    }
    return nullptr;
}

bool InAppPurchase::hasDeferredExternalPayments()
{
    return !m_observer->deferredExternalPayments.empty();
}

int32_t InAppPurchase::processDeferredExternalPayments()
{
    return m_observer->processDeferredExternalPayments();
}

int32_t InAppPurchase::setShouldDeferExternalPurchases(bool flag)
{
    // The flag changes before the held payments are processed, so the observer already sees
    // deferring switched off while it adds them. With true the result is 1 however many are held;
    // with false it is the number accepted, which may also be 1.
    m_observer->shouldDeferExternalPurchases = flag;
    return flag ? 1 : processDeferredExternalPayments();
}

ProductData* InAppPurchase::promotedProduct(ZString* productId)
{
    // Support is checked before the lookup, so on a system without promotion even an unknown
    // product is reported with the version message. Callers only have to return on null, since the
    // failure has been reported by then.
    if (!m_observer->store().supportsPromotion()) {
        if (delegate)
            delegate->storePromotionFailed(productId, text("Unsupported OS version."));
        return nullptr;
    }
    ProductData* product = findProduct(productId);
    // A listed product without its store counterpart counts as unknown too. A null identifier
    // finds nothing and also ends here, which is why the callers can dereference productId after
    // this check.
    if (!product || !product->storeProduct) {
        if (delegate)
            delegate->storePromotionFailed(productId, text("Unknown IAP product"));
        return nullptr;
    }
    return product;
}

void InAppPurchase::fetchStorePromotionVisibility(ZString* productId)
{
    if (!promotedProduct(productId))
        return;
    // both stay alive until the store answers
    const utility::shared<InAppPurchase> self(this);
    const utility::shared<ZString> product(productId);
    m_observer->store().fetchPromotionVisibility(productId->getUtf8String(),
        [self, product](StorePromotionVisibility visibility, const std::optional<StoreError>& error) {
            // The delegate is read when the answer arrives, not when the request was made, so one
            // cleared or replaced in the meantime is respected.
            if (!self->delegate)
                return;
            if (error)
                self->delegate->storePromotionFailed(product.get(), text(error->description));
            else
                self->delegate->storePromotionVisibilityFetched(product.get(), static_cast<int32_t>(visibility));
        });
}

void InAppPurchase::updateStorePromotionVisibility(ZString* productId, int32_t visibility)
{
    if (!promotedProduct(productId))
        return;
    const utility::shared<InAppPurchase> self(this);
    const utility::shared<ZString> product(productId);
    // The store gets the mapped value, but the callback keeps the caller's number: 7 is sent as
    // Default and reported back to the delegate as 7.
    m_observer->store().updatePromotionVisibility(productId->getUtf8String(), visibilityFor(visibility),
        [self, product, visibility](const std::optional<StoreError>& error) {
            if (!self->delegate)
                return;
            if (error)
                self->delegate->storePromotionFailed(product.get(), text(error->description));
            else
                self->delegate->storePromotionVisibilityUpdated(product.get(), visibility);
        });
}
