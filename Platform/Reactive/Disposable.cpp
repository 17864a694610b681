/*
 * Implements one-time clean-up behind shared handles. A handle forwards dispose() to its state
 * object, whose flag lets only the first call reach the virtual run(); the variants there call a
 * function, or empty a list or a slot. The two containers test the flag under the mutex that their
 * run() also takes, so a disposable arriving during disposal is either picked up by run() or
 * disposed by the call that brought it.
 */
#include "Platform/Reactive/Disposable.h"

#include <atomic>
#include <mutex>
#include <vector>

class Disposable::State {
public:
    virtual ~State() = default;

    void dispose() {
        // The flag is already true while run() works, so a nested or concurrent call returns at
        // once, possibly before the clean-up has finished.
        if (!disposed_.exchange(true)) run();
    }
    bool isDisposed() const { return disposed_; }

protected:
    virtual void run() = 0;

private:
    std::atomic<bool> disposed_{false};
};

class Disposable::Action : public Disposable::State {
public:
    explicit Action(std::function<void()> action) : action_(std::move(action)) {}

protected:
    // The action goes with its first run, so whatever it captured is released at once.
    void run() override {
        auto action = std::move(action_);
        if (action) action();
    }

private:
    std::function<void()> action_;
};

Disposable::Disposable(std::function<void()> action) : state_(std::make_shared<Action>(std::move(action))) {}

void Disposable::dispose() const {
    if (state_) state_->dispose();
}

class CompositeDisposable::Composite : public Disposable::State {
public:
    void add(Disposable disposable) {
        {
            std::lock_guard lock(mutex_);
            if (!isDisposed()) {
                members_.push_back(std::move(disposable));
                return;
            }
        }
        disposable.dispose();
    }

    size_t count() {
        std::lock_guard lock(mutex_);
        return members_.size();
    }

protected:
    void run() override {
        std::vector<Disposable> members;
        {
            std::lock_guard lock(mutex_);
            // Taken out under the lock but disposed after it, since a member's clean-up may call
            // add() or count() here and the mutex is not recursive.
            members.swap(members_);
        }
        for (const auto& member : members) member.dispose();
    }

private:
    std::mutex mutex_;
    std::vector<Disposable> members_;
};

CompositeDisposable::CompositeDisposable() : Disposable(std::make_shared<Composite>()) {}

void CompositeDisposable::add(Disposable disposable) const {
    static_cast<Composite&>(*state_).add(std::move(disposable));
}

class SerialDisposable::Serial : public Disposable::State {
public:
    void set(Disposable disposable) {
        {
            std::lock_guard lock(mutex_);
            // After the swap `disposable` holds the previous one; without it, still the new one.
            // The call below disposes whichever is left over.
            if (!isDisposed()) std::swap(current_, disposable);
        }
        disposable.dispose();
    }

protected:
    void run() override {
        Disposable current;
        {
            std::lock_guard lock(mutex_);
            std::swap(current, current_);
        }
        current.dispose();
    }

private:
    std::mutex mutex_;
    Disposable current_;
};

size_t CompositeDisposable::count() const {
    return static_cast<Composite&>(*state_).count();
}

SerialDisposable::SerialDisposable() : Disposable(std::make_shared<Serial>()) {}

void SerialDisposable::set(Disposable disposable) const {
    static_cast<Serial&>(*state_).set(std::move(disposable));
}

ScopedDisposable& ScopedDisposable::operator=(ScopedDisposable&& other) noexcept {
    // The inner exchange empties `other`, the outer one installs its disposable, and the old one
    // is disposed last, when the replacement is already in place.
    if (this != &other) std::exchange(disposable_, std::exchange(other.disposable_, {})).dispose();
    return *this;
}
