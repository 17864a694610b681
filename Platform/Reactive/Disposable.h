#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

// A handle to the end of something: a subscription, a timer, a request. dispose() runs the
// clean-up once, however often and from whichever thread it is called; copies share the clean-up.
// A default-constructed Disposable has nothing to dispose.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> action);

    void dispose() const;

protected:
    class State;
    explicit Disposable(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;

private:
    class Action;
};

// Disposes everything added to it at once; what is added after that is disposed on the spot.
class CompositeDisposable : public Disposable {
public:
    CompositeDisposable();
    void add(Disposable disposable) const;
    // How many it holds until disposed: a figure that grows with use shows a leak.
    size_t count() const;

private:
    class Composite;
};

// Holds one disposable at a time: setting another disposes the one before. Once disposed,
// whatever is set is disposed on the spot.
class SerialDisposable : public Disposable {
public:
    SerialDisposable();
    void set(Disposable disposable) const;

private:
    class Serial;
};

// Ties one disposable to its owner's lifetime: disposed when the owner lets it go or replaces it.
//
//   class Screen { ScopedDisposable titleBinding_; };
//   titleBinding_ = viewModel->title.signal().subscribeNext(...);
class ScopedDisposable {
public:
    ScopedDisposable() = default;
    ScopedDisposable(Disposable disposable) : disposable_(std::move(disposable)) {}
    ~ScopedDisposable() { disposable_.dispose(); }
    ScopedDisposable(ScopedDisposable&& other) noexcept : disposable_(std::exchange(other.disposable_, {})) {}
    ScopedDisposable& operator=(ScopedDisposable&& other) noexcept;
    ScopedDisposable(const ScopedDisposable&) = delete;
    ScopedDisposable& operator=(const ScopedDisposable&) = delete;

    void dispose() { std::exchange(disposable_, {}).dispose(); }

private:
    Disposable disposable_;
};

// The subscriptions of one owner (a screen's bindings, a view model's observers), all disposed
// when the owner goes away.
class DisposeBag {
public:
    DisposeBag() = default;
    ~DisposeBag() { all_.dispose(); }
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;

    void add(Disposable disposable) const { all_.add(std::move(disposable)); }
    size_t count() const { return all_.count(); }

private:
    CompositeDisposable all_;
};
