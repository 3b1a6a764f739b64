#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace NX3 {

/// A value of any copyable type, or nothing. Copies share the held value,
/// which is never changed after construction. A string literal is held as
/// std::string so text always reads back as one type.
class Any {
public:
    Any() = default;
    Any(const char* text) : Any(std::string(text)) { }

    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Any>>>
    Any(T&& value)
        : held(std::make_shared<const std::decay_t<T>>(std::forward<T>(value)))
        , heldType(&typeid(std::decay_t<T>))
    {
    }

    bool empty() const { return held == nullptr; }
    /// typeid(void) when empty.
    const std::type_info& type() const { return heldType ? *heldType : typeid(void); }

    /// The held value when it is exactly a T; null otherwise.
    template <typename T>
    const T* get() const
    {
        return heldType && *heldType == typeid(T) ? static_cast<const T*>(held.get()) : nullptr;
    }

private:
    std::shared_ptr<const void> held;
    const std::type_info* heldType = nullptr;
};

} // namespace NX3
