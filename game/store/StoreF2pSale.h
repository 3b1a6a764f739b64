#pragma once

#include <cstdint>
#include <string>

/// A sale of one catalogue product: another count or cost for a time window,
/// bought at most once. Held by shared pointers. Main thread only.
class StoreF2pSale {
public:
    virtual ~StoreF2pSale() = default;
    /// Not bought and running.
    virtual bool isActive() const { return !isBought() && isRunning(); }
    /// Now lies in the window.
    virtual bool isRunning() const = 0;
    virtual bool isBought() const = 0;
    virtual int64_t getStart() const = 0;
    virtual int64_t getFinish() const = 0;
    /// The discount shown; −1 for none.
    virtual int32_t getPercent() const = 0;
    /// The action text of the product the sale applies to.
    virtual const std::string& getAction() const = 0;
    virtual int32_t getUniqueId() const = 0;
    virtual int32_t getCount() const = 0;
    virtual int32_t getCost() const = 0;
    virtual void markBought() = 0;
    virtual void setCost(int32_t cost) = 0;
    virtual void setCount(int32_t count) = 0;
};

/// What a product without a sale holds: never runs, matches no product.
class StoreF2pNullSale : public StoreF2pSale {
public:
    bool isRunning() const override { return false; }
    bool isBought() const override { return false; }
    int64_t getStart() const override { return 0; }
    int64_t getFinish() const override { return 0; }
    int32_t getPercent() const override { return 0; }
    const std::string& getAction() const override { return action; }
    int32_t getUniqueId() const override { return -1; }
    int32_t getCount() const override { return 0; }
    int32_t getCost() const override { return 0; }
    void markBought() override {}
    void setCost(int32_t) override {}
    void setCount(int32_t) override {}

private:
    std::string action;
};

/// The values a sale is made of.
struct SaleDef {
    int32_t uniqueId = -1;
    int32_t count = -1;
    int32_t cost = -1;
    int32_t percent = -1;
    std::string action;
    int64_t start = -1;
    int64_t finish = -1;
};

/// A sale with its window written in the catalogue. Bought is the bool
/// "SALE_UNIQUE_ID_%1_BOUGHT" of its unique id, shared by sales of one unique id.
class StoreF2pRegularSale : public StoreF2pSale {
public:
    explicit StoreF2pRegularSale(SaleDef def);

    bool isRunning() const override;
    bool isBought() const override;
    int64_t getStart() const override { return def.start; }
    int64_t getFinish() const override { return def.finish; }
    int32_t getPercent() const override { return def.percent; }
    const std::string& getAction() const override { return def.action; }
    int32_t getUniqueId() const override { return def.uniqueId; }
    int32_t getCount() const override { return def.count; }
    int32_t getCost() const override { return def.cost; }
    void markBought() override;
    void setCost(int32_t cost) override { def.cost = cost; }
    void setCount(int32_t count) override { def.count = count; }

protected:
    SaleDef def;
};

/// A sale whose window the program opens ("HARDCODE_SALE_%1_START" and "_FINISH"
/// of its id, 0 to 0 until enabled); sales of one id share the window.
class StoreF2pEnableableSale : public StoreF2pRegularSale {
public:
    /// Reads the window from the preferences.
    StoreF2pEnableableSale(int32_t id, SaleDef def);

    int32_t getId() const { return id; }
    /// Stores the window, start first, and uses it from now on.
    void enable(int64_t start, int64_t finish);

private:
    int32_t id = 0;
};
