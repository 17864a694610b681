/*
 * Lends out a fixed number of bytes under one mutex: hold() blocks until its request fits, and the
 * Hold it returns gives the same amount back through release(), which wakes the waiters.
 */
#include "Platform/Graphics/DecodingBudget.h"

#include <algorithm>

#include "Platform/Graphics/ImageHeader.h"

DecodingBudget::Hold::~Hold() {
    // A moved-from Hold has a null budget, so the bytes go back only once.
    if (budget_) budget_->release(bytes_);
}

DecodingBudget& DecodingBudget::shared() {
    // Never destroyed: a decoding thread may still hold some while the process exits.
    static auto* budget = new DecodingBudget(ImageHeader::maximumDecodingBytes);
    return *budget;
}

DecodingBudget::Hold DecodingBudget::hold(uint64_t bytes) {
    // Uncapped, a request above the capacity could never fit and would wait forever.
    bytes = std::min(bytes, capacity_);
    std::unique_lock lock(mutex_);
    ++waiting_;
    // held_ never exceeds capacity_, so this unsigned subtraction cannot wrap.
    freed_.wait(lock, [&] { return capacity_ - held_ >= bytes; });
    --waiting_;
    held_ += bytes;
    ++underWay_;
    peakBytes_ = std::max(peakBytes_, held_);
    peakDecodes_ = std::max(peakDecodes_, underWay_);
    return Hold(*this, bytes);
}

void DecodingBudget::release(uint64_t bytes) {
    {
        std::lock_guard lock(mutex_);
        held_ -= bytes;
        --underWay_;
    }
    // Waiters want different amounts, so waking just one could pick a request that still does not
    // fit.
    freed_.notify_all();
}

uint64_t DecodingBudget::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

size_t DecodingBudget::decodesUnderWay() const {
    std::lock_guard lock(mutex_);
    return underWay_;
}

size_t DecodingBudget::decodesWaiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

uint64_t DecodingBudget::peakBytes() const {
    std::lock_guard lock(mutex_);
    return peakBytes_;
}

size_t DecodingBudget::peakDecodes() const {
    std::lock_guard lock(mutex_);
    return peakDecodes_;
}

void DecodingBudget::resetPeaks() {
    std::lock_guard lock(mutex_);
    peakBytes_ = held_;
    peakDecodes_ = underWay_;
}
