/*
 * Joins several signals into one by keeping the latest value of each in a state shared by the
 * handlers. Each handler stores its value and sends the combination once no slot is empty. A count
 * of signals still active decides when to complete, and an error is passed on at once. The first
 * form keeps a tuple of mixed types, the second a vector of one type.
 */
#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Reactive/Signal.h"

// The latest value of each signal together, sent whenever one of them sends, once each has sent
// at least one value. Ends with the first error, or completes when all have completed.
//
//   combineLatest(usernameValid, passwordValid).map([](const auto& both) {
//       return std::get<0>(both) && std::get<1>(both);
//   });
template <class... Ts>
requires(sizeof...(Ts) >= 2) Signal<std::tuple<Ts...>> combineLatest(Signal<Ts>... signals) {
    using Combined = std::tuple<Ts...>;
    return Signal<Combined>::create([sources =
                                         std::make_tuple(std::move(signals)...)](Subscriber<Combined> out) {
        struct State {
            std::tuple<std::optional<Ts>...> latest;
            size_t active = sizeof...(Ts);
        };
        // Made inside the callback, so each run of it starts with empty slots and a full count.
        auto state = std::make_shared<State>();
        auto sendIfComplete = [out, state] {
            // has_value() asks whether a value arrived, not what it is, so a `false` from a bool
            // signal counts.
            bool ready =
                std::apply([](const auto&... latest) { return (latest.has_value() && ...); }, state->latest);
            if (ready)
                out.sendNext(
                    std::apply([](const auto&... latest) { return Combined(*latest...); }, state->latest));
        };
        CompositeDisposable all;
        // The index pack ties each signal to its tuple slot, and the comma fold subscribes from
        // left to right. If the first signal sends 1 and 2 while being subscribed and the second
        // then sends 5, only (2, 5) goes out.
        [&]<size_t... I>(std::index_sequence<I...>) {
            (all.add(std::get<I>(sources).subscribe({
                 .next =
                     [state, sendIfComplete](const std::tuple_element_t<I, Combined>& value) {
                         std::get<I>(state->latest) = value;
                         sendIfComplete();
                     },
                 .error = [out](const Error& error) { out.sendError(error); },
                 .completed =
                     [out, state] {
                         // A signal that completes keeps its last value in use while the others go
                         // on sending.
                         if (--state->active == 0) out.sendCompleted();
                     },
             })),
             ...);
        }
        (std::index_sequence_for<Ts...>{});
        return Disposable(all);
    });
}

// The same for any number of signals of one type; with none it completes at once.
template <class T>
Signal<std::vector<T>> combineLatest(std::vector<Signal<T>> signals) {
    return Signal<std::vector<T>>::create([signals = std::move(signals)](Subscriber<std::vector<T>> out) {
        struct State {
            std::vector<std::optional<T>> latest;
            size_t missing;
            size_t active;
        };
        // `missing` counts slots without a value and `active` signals not yet completed; both
        // start at the number of signals.
        auto state = std::make_shared<State>(
            State{std::vector<std::optional<T>>(signals.size()), signals.size(), signals.size()});
        // With no signals the loop below subscribes to nothing, so no handler would ever complete
        // the result.
        if (signals.empty()) out.sendCompleted();
        CompositeDisposable all;
        for (size_t i = 0; i < signals.size(); ++i) {
            all.add(signals[i].subscribe({
                .next =
                    [out, state, i](const T& value) {
                        // Must be tested before the store. For two signals sending a1, a2, b1,
                        // `missing` goes 1, 1, 0, and the first vector sent is {a2, b1}.
                        if (!state->latest[i]) --state->missing;
                        state->latest[i] = value;
                        if (state->missing > 0) return;
                        std::vector<T> values;
                        values.reserve(state->latest.size());
                        // Each slot is filled once `missing` is 0, so the dereference is valid;
                        // values keep the order of the signals.
                        for (const auto& latest : state->latest) values.push_back(*latest);
                        out.sendNext(values);
                    },
                .error = [out](const Error& error) { out.sendError(error); },
                .completed =
                    [out, state] {
                        if (--state->active == 0) out.sendCompleted();
                    },
            }));
        }
        // The result's disposable is built from the collection holding each subscription made
        // above.
        return Disposable(all);
    });
}
