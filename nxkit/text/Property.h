#pragma once

#include <functional>

namespace NX {

/// A value of an element reachable by name: a getter and a setter bound to the element.
template <class T>
struct Property {
    std::function<T()> get;
    std::function<void(T)> set;
};

} // namespace NX
