/*
 * Reports a video's opening to the school and, once the log is accepted, brings the counters on
 * screen and the stored movie row up to date. viewLog chooses between the class log and the
 * channel-file log. Both wrap their engine call in viewLogSignal and end in viewLogAccepted, where
 * a flag tells them apart.
 */
#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/ModelFields.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/SaturatingMath.h"
#include "View-Models/Movie/MovieDetailViewModel.h"

namespace {

constexpr const char* kViewSource = "kavo";

using ViewLogCall = std::function<void(KAVOEngine::ItemSuccess, KAVOEngine::Failure)>;

// One view log; an accepted one (result code 1) is handed to `accepted` with its payload. It
// completes whatever the outcome.
Signal<Value> viewLogSignal(ViewLogCall call, std::function<void(const Value& payload)> accepted) {
    return Signal<Value>::create([call, accepted](Subscriber<Value> subscriber) {
        call(
            [accepted, subscriber](int, int resultCode, const Value&, const Value& payload) {
                // Runs before the completion, so whoever waits for the signal's end finds the
                // counters already changed. Any other code leaves counters and row untouched.
                if (resultCode == 1) accepted(payload);
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        return Disposable();
    });
}

}  // namespace

Signal<Value> MovieDetailViewModel::viewLog() {
    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    // Both logs carry classVideoId, the key the movie row is later found by, not the videoId that
    // the comments and the detail request use.
    const std::string& classVideoId = movieDetailModel->classVideoId;
    // `from` starts as the model's attribute, and an opener may replace it before this runs.
    if (from == "class") {
        return requestResourceReadWithSchoolId(account ? std::to_string(account->schoolId) : "", classVideoId,
                                               account ? account->code : "", kViewSource,
                                               account ? account->studentName : "");
    }
    return requestSubscribeResourceReadWithUserId(userId, account ? std::to_string(account->type) : "",
                                                  classVideoId);
}

Signal<Value> MovieDetailViewModel::requestResourceReadWithSchoolId(const std::string& schoolId,
                                                                    const std::string& classVideoId,
                                                                    const std::string& studentCode,
                                                                    const std::string& fromSource,
                                                                    const std::string& studentname) {
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    return viewLogSignal(
        [=](auto success, auto failure) {
            KAVOEngine::shareManager().addViewHistoryWithschoolId(schoolId, classVideoId, studentCode,
                                                                  fromSource, studentname, success, failure);
        },
        [weak, classVideoId](const Value& payload) {
            // The id comes from the logged call, so the row updated is the one that was reported
            // even if movieDetailModel has changed since.
            if (auto self = weak.lock()) self->viewLogAccepted(classVideoId, payload, true);
        });
}

Signal<Value> MovieDetailViewModel::requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                                           const std::string& userType,
                                                                           const std::string& subFileId) {
    std::weak_ptr<MovieDetailViewModel> weak =
        std::static_pointer_cast<MovieDetailViewModel>(shared_from_this());
    return viewLogSignal(
        [=](auto success, auto failure) {
            KAVOEngine::shareManager().addSubScriberFileViewHistoryWithuserId(userId, userType, subFileId,
                                                                              success, failure);
        },
        [weak, subFileId](const Value& payload) {
            if (auto self = weak.lock()) self->viewLogAccepted(subFileId, payload, false);
        });
}

// The counters change on the main loop before the save starts, so the row gets their new count.
void MovieDetailViewModel::viewLogAccepted(const std::string& classVideoId, const Value& payload,
                                           bool classLog) {
    interactiveModel->isRead = 1;
    // A class log's payload becomes the view history id; a channel log's payload is ignored and
    // the earlier id stays.
    if (classLog) viewHistoryId = textOrWholeNumber(payload);
    // A missing count is taken as 0, so the first view gives 1; 9 gives 10, and a count at the
    // int64_t maximum stays there instead of overflowing.
    int64_t views = saturatingAdd(interactiveModel->viewCount.value_or(0), int64_t{1});
    interactiveModel->viewCount = views;
    auto predicate = Predicate::predicateWithFormat("classVideoId = %@", classVideoId);
    // The block gets copies and no view model, so the save does not depend on the page staying
    // open. The user id is read as the block is made, so an account change before it runs cannot
    // turn the write to another account's row.
    CoreDataStack::saveWithBlock(
        [predicate, views, userId = SessionKeychain::userId().value_or("")](Context& context) {
            // No row is created when none matches. The row takes the finished count rather than
            // adding one to its own, so it agrees with the counters even if it lagged behind.
            if (auto row = MovieListRecord::findFirstOf(userId, predicate, context)) {
                row->isView = 1;
                row->viewCount = views;
            }
        });
}
