/*
 * Stamps each page request with the number of the listing it belongs to and drops answers whose
 * stamp is out of date. ask() hands out the stamp, and settle() checks it before it touches the
 * first-page flag or calls the owner back.
 */
#include "View-Models/BaseClass/PagedListing.h"

#include "Platform/Reactive/Command.h"
#include "Utils/PageIndex.h"

namespace {

constexpr const char* kFirstPage = "1";

}  // namespace

PagedListing::PagedListing(ListFilter shown, std::function<void()> clearRows,
                           std::function<void(bool failed)> settled)
    : clearRows_(std::move(clearRows)), settled_(std::move(settled)), shown_(std::move(shown)) {}

void PagedListing::choose(const ListFilter& filter) {
    // Raised even for an unchanged filter: a refresh at 4 makes it 5, and answers stamped 4 no
    // longer count.
    ++listing_;
    if (filter == shown_) return;
    shown_ = filter;
    firstPageCame_ = false;
    clearRows_();
}

PagedListing::Asked PagedListing::ask(const ListFilter& filter, const std::optional<std::string>& pageIndex) {
    bool firstPage = pageNumber(pageIndex) == 1;
    // Later pages join the current listing, and their filter is not looked at.
    if (firstPage) choose(filter);
    return {listing_, firstPage};
}

bool PagedListing::counts(const Asked& asked) const {
    return asked.listing == listing_;
}

bool PagedListing::settle(const Asked& asked, Outcome outcome) {
    if (!counts(asked)) return false;
    if (asked.firstPage && outcome != Outcome::Failed) {
        // The same filter's rows of before stay while its first page is out; none of them is
        // listed any more once it comes back empty.
        if (outcome == Outcome::Empty) clearRows_();
        firstPageCame_ = true;
    }
    settled_(outcome == Outcome::Failed);
    return true;
}

bool PagedListing::settleStoredInstead(const Asked& asked, bool anyRowShown) {
    // A stale answer makes settle() return false, so its failure is not told either.
    return settle(asked, anyRowShown ? Outcome::Shown : Outcome::Failed) && !anyRowShown;
}

void PagedListing::requestNextPage(Command& command, std::optional<std::string>& pageIndex,
                                   const Value& input) const {
    if (firstPageCame_) {
        ::requestNextPage(command, pageIndex, input);
        return;
    }
    // The index belongs to the caller, so it is reset only when the command can run.
    if (!command.isEnabled()) return;
    pageIndex = kFirstPage;
    command.execute(input);
}
