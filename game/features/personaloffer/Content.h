#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>
#include <memory>

namespace mok2::personaloffer {

class Product;

/// One offer inside the store's list: its title and a buy button calling the buy function. A stand-in until the
/// offer's own card is built.
class Content : public BaseElement, public ButtonDelegate {
public:
    /// Constructed, count 1, not initialised.
    static Content* alloc() { return new Content(); }
    const char* className() const override { return "Content"; }
    Content* initWith(std::shared_ptr<Product> product);
    void setBuyFunction(std::function<void()> function) { buy = std::move(function); }
    void onButtonPressed(int32_t buttonId) override;
    const std::shared_ptr<Product>& getProduct() const { return product; }

private:
    std::shared_ptr<Product> product;
    std::function<void()> buy;
};

} // namespace mok2::personaloffer
