#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The memory that decoding pictures may hold at once, across every thread: a decode holds what
// its header says it needs (ImageHeader::decodingBytes) for as long as it runs, and waits while
// the decodes under way leave too little. The shared budget is the most one decode may hold, so
// several large pictures decoded at once together stay within what one alone may take.
//
//   auto held = DecodingBudget::shared().hold(header->decodingBytes);   // may wait
//   decode();                                                          // released after
class DecodingBudget {
public:
    // Gives its bytes back when it goes.
    class Hold {
    public:
        Hold(DecodingBudget& budget, uint64_t bytes) : budget_(&budget), bytes_(bytes) {}
        Hold(Hold&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_) {
            other.budget_ = nullptr;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        DecodingBudget* budget_;
        uint64_t bytes_;
    };

    explicit DecodingBudget(uint64_t capacity) : capacity_(capacity) {}
    DecodingBudget(const DecodingBudget&) = delete;
    DecodingBudget& operator=(const DecodingBudget&) = delete;

    // ImageHeader::maximumDecodingBytes for the whole process.
    static DecodingBudget& shared();

    // Waits until `bytes` fit beside what the decodes under way hold; more than the capacity
    // counts as the capacity, so that it waits only for the others to end.
    [[nodiscard]] Hold hold(uint64_t bytes);

    uint64_t capacity() const { return capacity_; }
    uint64_t heldBytes() const;
    size_t decodesUnderWay() const;
    size_t decodesWaiting() const;
    // The most held at once since the budget was made or this was last reset.
    uint64_t peakBytes() const;
    size_t peakDecodes() const;
    void resetPeaks();

private:
    void release(uint64_t bytes);

    const uint64_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    uint64_t held_ = 0;
    size_t underWay_ = 0;
    size_t waiting_ = 0;
    uint64_t peakBytes_ = 0;
    size_t peakDecodes_ = 0;
};
