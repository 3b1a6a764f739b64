/*
 * Turns the store's callbacks into calls of the purchase object's delegate and decides when a
 * transaction is finished. create() registers the object with the store and the destructor takes
 * it back. Transactions are routed by state: purchased and restored ones go through
 * finishUnlessKept(), failed ones are reported and finished, deferred ones are reported and left
 * open. Store-started payments are held as product identifiers until
 * processDeferredExternalPayments(), or put to the delegate at once. A products reply becomes a
 * list of ProductData, stored in the purchase object before the delegate hears of it.
 */
#include "nxkit/platform/ios/PurchaseObserver.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/InAppPurchase.h"
#include "nxkit/platform/ios/PriceFormat.h"
#include "nxkit/platform/ios/ProductData.h"
#include "nxkit/platform/ios/StoreEvents.h"

using NX3::Host::StoreError;
using NX3::Host::StoreProduct;
using NX3::Host::StoreTransaction;
using NX3::Host::StoreTransactionState;

namespace {

ZString* text(const std::string& value)
{
    return ZString::createWithUtf8(value.c_str());
}

// The fallback stands in only for a missing error; an error with an empty description gives an
// empty text.
ZString* errorText(const std::optional<StoreError>& error, const char* fallback)
{
    return text(error ? error->description : fallback);
}

// Fills one entry the way the response describes the product.
ProductData* makeProductData(const StoreProduct& product, IapDefaultParametersDelegate* defaults)
{
    ProductData* data = ProductData::create();
    data->storeProduct = product;
    ZString* productId = text(product.productId);
    data->setProductId(productId);
    data->setTitle(text(product.title.value_or("")));
    data->setDescription(text(product.description.value_or("")));
    // The amount is read out of the store's title. The defaults are asked only when there is no
    // title at all, so a title that is present but empty still goes through firstIntValue().
    if (product.title)
        data->amount = data->title->firstIntValue();
    else if (defaults)
        data->amount = defaults->getDefaultAmount(productId);
    data->price = product.price.value_or(0.0);
    data->setCurrencyCode(text(product.currencyCode));
    // The store's own price text needs both price and locale. A product with a price but no locale
    // keeps the number in data->price and takes its strings from the defaults.
    if (product.price && product.priceLocale) {
        data->setLocalizedPrice(data->formatPrice(-1.0));
        data->setPriceString(text(NX3::plainNumberText(*product.price)));
    } else if (defaults) {
        data->setLocalizedPrice(defaults->getDefaultLocalizedPrice(productId));
        data->setPriceString(defaults->getDefaultPriceString(productId));
    }
    return data;
}

} // namespace

std::unique_ptr<PurchaseObserver> PurchaseObserver::create(InAppPurchase* purchase, std::shared_ptr<NX3::Host::IStoreBackend> store)
{
    // The other methods use both pointers without a check, so no observer is built when either is
    // missing.
    if (!purchase || !store)
        return nullptr;
    std::unique_ptr<PurchaseObserver> observer(new PurchaseObserver(purchase, std::move(store)));
    // The store gets a raw pointer, so registration waits until the object is complete and owned.
    observer->m_store->addObserver(observer.get());
    return observer;
}

PurchaseObserver::PurchaseObserver(InAppPurchase* purchase, std::shared_ptr<NX3::Host::IStoreBackend> store)
    : m_purchase(purchase)
    , m_store(std::move(store))
{
}

PurchaseObserver::~PurchaseObserver()
{
    // Takes back the raw pointer given in create(). m_store is still alive here, because members
    // are destroyed after the destructor's body.
    m_store->removeObserver(this);
}

ZString* PurchaseObserver::getProductIdentifier(const StoreTransaction& transaction)
{
    return transaction.productId.empty() ? nullptr : text(transaction.productId);
}

void PurchaseObserver::updatedTransactions(const std::vector<StoreTransaction>& transactions)
{
    for (const StoreTransaction& transaction : transactions) {
        switch (transaction.state) {
        case StoreTransactionState::Purchased:
            completeTransaction(transaction);
            break;
        case StoreTransactionState::Failed:
            failedTransaction(transaction);
            break;
        case StoreTransactionState::Restored:
            restoreTransaction(transaction);
            break;
        case StoreTransactionState::Deferred:
            deferredTransaction(transaction);
            break;
        // Still under way: there is nothing to report and nothing to finish yet.
        case StoreTransactionState::Purchasing:
            break;
        }
    }
}

void PurchaseObserver::completeTransaction(const StoreTransaction& transaction)
{
    ZString* productId = getProductIdentifier(transaction);
    // Without an identifier nothing can be granted, so the transaction takes the failure path,
    // where it is reported as "Unknown product" and finished.
    if (!productId) {
        failedTransaction(transaction);
        return;
    }
    finishUnlessKept(transaction, productId, false);
}

void PurchaseObserver::restoreTransaction(const StoreTransaction& transaction)
{
    ZString* productId = getProductIdentifier(transaction);
    // A restored transaction that names no product is finished silently; the delegate is not told
    // of a failure.
    if (productId)
        finishUnlessKept(transaction, productId, true);
    else
        m_store->finishTransaction(transaction.id);
}

// The answer of purchaseSucceeded() decides: true lets the transaction go, false leaves it open. A
// kept transaction comes back, so the delegate must be ready to see the same transaction id again.
void PurchaseObserver::finishUnlessKept(const StoreTransaction& transaction, ZString* productId, bool restored)
{
    // a grant not yet on disk would be lost with a finished transaction: the store keeps it for the next start
    if (m_purchase->delegate && !m_purchase->delegate->purchaseSucceeded(productId, transaction.id, restored))
        return;
    m_store->finishTransaction(transaction.id);
}

void PurchaseObserver::failedTransaction(const StoreTransaction& transaction)
{
    if (InAppPurchaseDelegate* delegate = m_purchase->delegate) {
        ZString* productId = getProductIdentifier(transaction);
        if (!productId)
            productId = text("Unknown product");
        // A cancelled payment arrives as an error code and is reported apart from real failures. A
        // transaction without any error counts as failed, with the fallback text.
        if (transaction.error && transaction.error->code == StoreError::kPaymentCancelled)
            delegate->purchaseCancelled(productId);
        else
            delegate->purchaseFailed(productId, errorText(transaction.error, "Unknown store error"));
    }
    // Finished with or without a delegate, since a failed transaction leaves nothing to grant
    // later.
    m_store->finishTransaction(transaction.id);
}

// Not finished: the store offers the transaction again once it is approved or declined.
void PurchaseObserver::deferredTransaction(const StoreTransaction& transaction)
{
    ZString* productId = getProductIdentifier(transaction);
    if (m_purchase->delegate && productId)
        m_purchase->delegate->purchaseDeferred(productId);
}

void PurchaseObserver::restoreFinished()
{
    if (m_purchase->delegate)
        m_purchase->delegate->restoreFinished();
}

void PurchaseObserver::restoreFailed(const std::optional<StoreError>& error)
{
    InAppPurchaseDelegate* delegate = m_purchase->delegate;
    if (!delegate)
        return;
    // Cancelling is told apart by its code, as in failedTransaction(); a missing error counts as a
    // failure.
    if (error && error->code == StoreError::kPaymentCancelled)
        delegate->restoreCancelled();
    else
        delegate->restoreFailed(errorText(error, "Unknown error"));
}

bool PurchaseObserver::shouldAddStorePayment(const std::string& productId, const StoreProduct&)
{
    // While deferring, the store is told no and just the identifier is kept, which is all that
    // addPayment() needs later. An empty identifier is refused without being held. The same
    // product asked for twice is held twice, and each entry is decided on its own.
    if (shouldDeferExternalPurchases) {
        if (productId.empty())
            return false;
        deferredExternalPayments.push_back(productId);
        NX3::getEventBus()->post(NX3::Events::ExternalTransactionRequestRecieved {productId});
        return false;
    }
    InAppPurchaseDelegate* delegate = m_purchase->delegate;
    // Once deferring is off, a payment goes ahead when there is no delegate to object, while a
    // held payment needs a delegate that agrees.
    return !delegate || delegate->shouldAddStorePayment(text(productId));
}

int32_t PurchaseObserver::processDeferredExternalPayments()
{
    int32_t added = 0;
    // the delegate may start new payments: work on the list as it was
    const std::vector<std::string> held = std::move(deferredExternalPayments);
    // A moved-from vector has no promised content, hence the explicit clear. Payments held during
    // the loop gather here for the next call.
    deferredExternalPayments.clear();
    for (const std::string& productId : held) {
        InAppPurchaseDelegate* delegate = m_purchase->delegate;
        if (delegate && delegate->shouldAddStorePayment(text(productId))) {
            m_store->addPayment(productId);
            ++added;
        }
    }
    return added;
}

void PurchaseObserver::productsReceived(const std::vector<StoreProduct>& received)
{
    // An empty reply is reported as a failed request, and the product list stored earlier stays in
    // place.
    if (received.empty()) {
        productsRequestFailed(StoreError {0, "Cannot connect to iTunes Store"});
        return;
    }
    auto* list = ZArray<ProductData>::create();
    // Entries without an identifier are left out. If that leaves none, the delegate still gets
    // productsLoaded() with an empty list.
    for (const StoreProduct& product : received) {
        if (!product.productId.empty())
            list->addObject(makeProductData(product, m_purchase->defaultsDelegate));
    }
    // Stored first, so a delegate that reads the products from the purchase object inside
    // productsLoaded() finds the new list.
    m_purchase->setProducts(list);
    if (m_purchase->delegate)
        m_purchase->delegate->productsLoaded(list);
}

void PurchaseObserver::productsRequestFailed(const std::optional<StoreError>& error)
{
    if (m_purchase->delegate)
        m_purchase->delegate->productsRequestFailed(errorText(error, ""));
}
