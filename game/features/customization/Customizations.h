#pragma once

#include "nxkit/core/Any.h"
#include "nxkit/core/ResourceId.h"

#include <cstdint>
#include <string>

namespace mok2::customization {

/// Hat parts a customization can dress: 0-4 the in-level parts, 5-7 the result screens' parts, 8 the store icon.
inline constexpr int32_t kHatParts = 9;

/// One source of hat-part pictures.
class ICustomization {
public:
    virtual ~ICustomization() = default;
    virtual bool isDisabled() const = 0;
    virtual bool supports(int32_t part) const = 0;
    /// A holder of a `BaseElement*` (autoreleased), or empty when the part has no picture.
    virtual NX3::Any createElement(int32_t part) const = 0;
};

/// A seasonal event switched on by its content kind; its pictures stay hidden from a player who owns its hat.
class IEventCustomization : public ICustomization {
public:
    bool isDisabled() const override;
    bool supports(int32_t part) const override;
    NX3::Any createElement(int32_t part) const override;
    virtual int contentKind() const = 0;
    /// The bundle-prefixed store key of the event's hat for parts 0 to 8; empty otherwise.
    std::string hatKey(int32_t part) const;
    /// The picture of a part; none (the id -1) when the event has none.
    virtual ResourceId partResource(int32_t part) const = 0;

protected:
    virtual const char* hatItem() const = 0;
};

class BackToSchoolCustomization : public IEventCustomization {
public:
    int contentKind() const override;
    ResourceId partResource(int32_t part) const override;

protected:
    const char* hatItem() const override { return "hat8"; }
};

class EasterCustomization : public IEventCustomization {
public:
    int contentKind() const override;
    ResourceId partResource(int32_t part) const override;

protected:
    const char* hatItem() const override { return "hat7"; }
};

/// The running sponsorship campaign's hat images.
class SponsorshipCustomization : public ICustomization {
public:
    bool isDisabled() const override;
    bool supports(int32_t part) const override;
    NX3::Any createElement(int32_t part) const override;
};

} // namespace mok2::customization
