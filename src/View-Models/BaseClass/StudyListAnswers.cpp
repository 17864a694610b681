/*
 * Decides what one page answer does to a study list: whether it still counts, what the user is
 * told and whether the page number steps back. `ask` registers a page, and the token it returns
 * travels with the request until the answer settles it. `acceptAnswer` judges replies, while the
 * two failure builders return callbacks that hold the list weakly and complete the signal even
 * when it has gone.
 */
#include "View-Models/BaseClass/StudyListAnswers.h"

#include "Utils/KAVOHudUtils.h"
#include "Utils/PageIndex.h"

namespace StudyListAnswers {

// Gives a reference, not a copy; the static empty string outlives the call, so an absent field
// still has something valid to refer to.
const std::string& text(const std::optional<std::string>& field) {
    static const std::string empty;
    return field ? *field : empty;
}

bool isFiltered(const ClassStuffListRequestModel& model) {
    return !text(model.filename).empty() || !text(model.subject).empty();
}

size_t rowCountOf(const Value& payload) {
    return payload.isArray() ? payload.count() : 0;
}

bool startsList(const ClassStuffListRequestModel& model) {
    return pageNumber(model.pageindex) == 1;
}

PagedListing::Asked ask(StudyListViewModel& list, const ClassStuffListRequestModel& model) {
    return list.listing->ask(StudyListViewModel::filterOf(model), model.pageindex);
}

bool acceptAnswer(StudyListViewModel& list, ClassStuffListRequestModel& model,
                  const PagedListing::Asked& asked, bool firstPage, int resultCode, const Value& message,
                  const Value& payload, bool emptyFirstPageEnds) {
    if (!list.listing->counts(asked)) return false;
    list.haveNoMoreDataTip.set(0);
    if (resultCode != 1) {
        list.listing->settle(asked, PagedListing::Outcome::Failed);
        reducePageIndex(model.pageindex);
        KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
        return false;
    }
    // A payload that is no array counts as empty too. The answer is still accepted, so the
    // caller's handler also runs for it.
    if (rowCountOf(payload) == 0) {
        list.listing->settle(asked, PagedListing::Outcome::Empty);
        if (!firstPage) KAVOHudUtils::shareInstance().toggleMessage(kNoMoreContent);
        if (!firstPage || emptyFirstPageEnds) list.haveNoMoreDataTip.set(1);
    }
    return true;
}

KAVOEngine::Failure onFailure(std::weak_ptr<StudyListViewModel> weak, Model model,
                              Subscriber<Value> subscriber, PagedListing::Asked asked, const char* message) {
    return [weak, model, subscriber, asked, message](int, const HttpError&) {
        // `settle` also decides whether the failure still matters: when it returns false, the page
        // number stays and no message shows.
        if (auto self = weak.lock(); self && self->listing->settle(asked, PagedListing::Outcome::Failed)) {
            reducePageIndex(model->pageindex);
            KAVOHudUtils::shareInstance().toggleMessage(message);
        }
        subscriber.sendCompleted();
    };
}

KAVOEngine::Failure storedRowsOnFailure(std::weak_ptr<StudyListViewModel> weak, Model model,
                                        Subscriber<Value> subscriber, PagedListing::Asked asked,
                                        const char* message) {
    return [weak, model, subscriber, asked, message](int, const HttpError&) {
        if (auto self = weak.lock(); self && self->listing->counts(asked)) {
            if (auto rows = self->listCache->failure(self->tempDataList, model->pageindex))
                self->showStoredRows(std::move(*rows));
            // Asked after the stored rows are in place, because the argument tells whether the
            // list has a row to show.
            if (self->listing->settleStoredInstead(asked, !self->tempDataList.empty()))
                KAVOHudUtils::shareInstance().toggleMessage(message);
        }
        subscriber.sendCompleted();
    };
}

}  // namespace StudyListAnswers
