#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Command;
class Value;

// What a paged study list is filtered by: the subject chosen ("订阅" for the followed channels'
// files) and the search text.
struct ListFilter {
    std::string subject;
    std::string fileName;

    bool operator==(const ListFilter&) const = default;
};

// Keeps a paged list with filters honest about the filter it shows: its rows are always those of
// the filter last chosen or asked for, never another's under that one's name.
//
// Choosing a filter, or asking for a filter's first page, starts a listing: answers to pages asked
// before no longer count, and rows of another filter leave the screen at once. The first page's
// answer then settles the listing: its rows show, an empty page leaves no rows, and a failed one
// leaves the list as it stood (no rows, or the same filter's rows of before). Until a page of the
// listing has come, load-more asks for its first page again. Main thread only.
//
//   PagedListing::Asked asked = listing.ask(filter, model->pageindex);  // as the request goes out
//   ...in its answer: if (!listing.settle(asked, PagedListing::Outcome::Empty)) return;  // stale
class PagedListing {
public:
    enum class Outcome {
        // The page's rows show, the network's or the store's standing in for it.
        Shown,
        // The page came back without rows.
        Empty,
        // The page did not come: the request failed, or the school refused it.
        Failed,
    };

    // One page request as it went out.
    struct Asked {
        std::uint64_t listing = 0;
        bool firstPage = false;
    };

    // `shown` is the filter of the rows on screen at first; `clearRows` takes every row off the
    // screen and shows the list's empty state; `settled` hears whether each answer that counts
    // failed, so that a failed page is not told as an empty one.
    PagedListing(ListFilter shown, std::function<void()> clearRows, std::function<void(bool failed)> settled);

    // A person chose `filter`.
    void choose(const ListFilter& filter);
    // A page of `filter` goes out at `pageIndex`; page 1 starts a listing as choose() does.
    [[nodiscard]] Asked ask(const ListFilter& filter, const std::optional<std::string>& pageIndex);
    // Whether the answer to `asked` is still of the listing on screen.
    bool counts(const Asked& asked) const;
    // Applies the answer's outcome; false when it no longer counts and must be dropped.
    bool settle(const Asked& asked, Outcome outcome);
    // The page failed and the store stood in for it: shown while any row is on screen, failed
    // when none is, so that nothing stands for an empty answer. Whether the failure is to be told.
    bool settleStoredInstead(const Asked& asked, bool anyRowShown);
    // Load-more: the page after the last one come, or the first page while none of the listing has.
    void requestNextPage(Command& command, std::optional<std::string>& pageIndex, const Value& input) const;

private:
    std::function<void()> clearRows_;
    std::function<void(bool failed)> settled_;
    std::uint64_t listing_ = 0;
    ListFilter shown_;
    bool firstPageCame_ = true;
};
