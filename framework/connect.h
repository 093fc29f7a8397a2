#pragma once

#include "guard.h"

#include <QObject>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

// Signals reach the program's code only through fw::connect: every slot runs inside the guard, so
// no exception crosses Qt's signal dispatch. A slot may take fewer arguments than its signal, as
// with QObject::connect.
namespace fw {

namespace detail {

template <class F, class Tuple, std::size_t... I> constexpr bool invocableWith(std::index_sequence<I...>)
{
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

// The largest number of leading signal arguments that the slot takes.
template <class F, class Tuple, std::size_t N> constexpr std::size_t prefixArity()
{
    if constexpr (invocableWith<F, Tuple>(std::make_index_sequence<N>{}))
        return N;
    else if constexpr (N == 0) {
        static_assert(N > 0, "the slot cannot be called with the signal's arguments");
        return 0;
    } else
        return prefixArity<F, Tuple, N - 1>();
}

template <class F, class Tuple, std::size_t... I>
void callPrefix(F& f, Tuple& args, std::index_sequence<I...>)
{
    f(std::get<I>(args)...);
}

template <class F> auto guardedSlot(F f)
{
    return [f = std::move(f)](auto&&... args) mutable -> void {
        auto tuple = std::forward_as_tuple(args...);
        using Tuple = decltype(tuple);
        constexpr std::size_t n = prefixArity<F, Tuple, sizeof...(args)>();
        guard([&] { callPrefix(f, tuple, std::make_index_sequence<n>{}); });
    };
}

template <class Obj, class Method> auto memberSlot(Obj* obj, Method method)
{
    return [obj, method](auto&&... args) -> decltype((obj->*method)(std::forward<decltype(args)>(args)...)) {
        return (obj->*method)(std::forward<decltype(args)>(args)...);
    };
}

} // namespace detail

// Connects signal of sender to slot (a callable or a member function of context); the connection
// ends with context.
template <class Sender, class Signal, class Context, class Slot>
QMetaObject::Connection connect(const Sender* sender, Signal signal, const Context* context, Slot slot,
                                Qt::ConnectionType type = Qt::AutoConnection)
{
    static_assert(std::is_base_of_v<QObject, Context>, "the context must be a QObject");
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        auto* obj = const_cast<Context*>(context);
        return QObject::connect(sender, signal, context, detail::guardedSlot(detail::memberSlot(obj, slot)),
                                type);
    } else {
        return QObject::connect(sender, signal, context, detail::guardedSlot(std::move(slot)), type);
    }
}

// The same with the sender as the context.
template <class Sender, class Signal, class Slot>
QMetaObject::Connection connect(const Sender* sender, Signal signal, Slot slot)
{
    return connect(sender, signal, sender, std::move(slot));
}

} // namespace fw
