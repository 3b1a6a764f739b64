#pragma once

#include <concepts>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace NX3 {

/// A copyable value of any type, or nothing. Copies share one holder, so a large
/// payload is never duplicated on its way through events. A string literal is held
/// as std::string so text always reads back as one type.
class Any {
public:
    class Holder {
    public:
        virtual ~Holder() = default;
        virtual const std::type_info& type() const = 0;
        /// Same value type and an equal value (identity for types without ==).
        virtual bool equals(const Holder& other) const = 0;
        virtual void write(std::ostream& out) const = 0;
    };

    template <typename T>
    class TypedHolder : public Holder {
    public:
        explicit TypedHolder(T value)
            : value(std::move(value))
        {
        }
        const std::type_info& type() const override { return typeid(T); }
        bool equals(const Holder& other) const override
        {
            if (other.type() != typeid(T)) {
                return false;
            }
            if constexpr (std::equality_comparable<T>) {
                return value == static_cast<const TypedHolder&>(other).value;
            } else {
                return this == &other;
            }
        }
        void write(std::ostream& out) const override
        {
            if constexpr (requires(std::ostream& o, const T& v) { o << v; }) {
                out << value;
            } else {
                out << "<" << typeid(T).name() << ">";
            }
        }
        T value;
    };

    Any() = default;
    Any(const char* text)
        : Any(std::string(text))
    {
    }
    template <typename T>
        requires(!std::same_as<std::decay_t<T>, Any>)
    Any(T&& value)
        : holder(std::make_shared<TypedHolder<std::decay_t<T>>>(std::forward<T>(value)))
    {
    }

    bool empty() const { return !holder; }
    /// typeid(void) when empty.
    const std::type_info& type() const { return holder ? holder->type() : typeid(void); }
    void reset() { holder.reset(); }

    template <typename T>
    bool is() const
    {
        return holder && holder->type() == typeid(T);
    }
    /// The held value when it is a T, else null.
    template <typename T>
    const T* get() const
    {
        return is<T>() ? &static_cast<const TypedHolder<T>&>(*holder).value : nullptr;
    }

    /// Two empty values are equal; otherwise the holders decide.
    bool operator==(const Any& other) const
    {
        if (!holder || !other.holder) {
            return !holder && !other.holder;
        }
        return holder->equals(*other.holder);
    }

    friend std::ostream& operator<<(std::ostream& out, const Any& any)
    {
        if (any.holder) {
            any.holder->write(out);
        }
        return out;
    }

private:
    std::shared_ptr<const Holder> holder;
};

} // namespace NX3
