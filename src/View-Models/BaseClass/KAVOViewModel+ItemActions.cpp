/*
 * Carries out the favourite and praise actions. Each public method pairs a constant describing the
 * action with a lambda that makes the engine call, and hands both to one shared signal builder. On
 * subscription the builder makes the call, turns the answer into a reply and, on result code 1,
 * has the flag written to the cached row. The item's id and type for that row are copied when the
 * signal is built, while the lambda reads the request model at the call, so the model must not
 * change in between.
 */
#include <functional>
#include <string>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/DataListRecord.h"
#include "Models/Records/ExamListRecord.h"
#include "Models/Records/MovieListRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/KAVOViewModel.h"

namespace {

// Which of a cached row's two flags an action writes.
enum class Flag { Stored, Praised };

// What sets the four actions apart besides their server call: the word in the reply, the flag with
// its new value, and whether a refusal is shown.
struct ItemAction {
    // The reply's "method".
    const char* method;
    Flag flag;
    // Written only after result code 1; 1 sets the flag and 0 clears it.
    int64_t flagValue;
    // A cancelled favourite that the service refuses is not worth telling the person about.
    bool showsRefusal;
};

constexpr ItemAction kAddFavourite{"collect", Flag::Stored, 1, true};
constexpr ItemAction kCancelFavourite{"cancel", Flag::Stored, 0, false};
constexpr ItemAction kPraise{"praise", Flag::Praised, 1, true};
// Its reply says "cancel", just as a cancelled favourite's does, so a listener to both must tell
// them apart by the command that replied.
constexpr ItemAction kWithdrawPraise{"cancel", Flag::Praised, 0, true};

// The praise of an account whose kind is not known counts as that of an unbound student.
constexpr const char* kUnknownUserType = "5";

// The code travels as text: an added favourite reads {"method": "collect", "isSuccess": "1"}.
Value replyOf(const ItemAction& action, const std::string& code) {
    return Value::Dictionary{{"method", action.method}, {"isSuccess", code}};
}

// The conditional names the member itself, not a copy, so the assignment reaches the row. That
// needs both flags to have the same type in the record.
template <class Record>
void setFlag(Record& row, Flag flag, int64_t value) {
    (flag == Flag::Stored ? row.hasStored : row.hasPraised) = value;
}

// keyAttribute becomes part of the format text, so pass only a constant attribute name; the item's
// id goes in as an argument, as in "videoId = %@" with "57".
template <class Record>
void updateFirstRow(Context& context, const char* keyAttribute, const std::string& itemId,
                    const std::string& userId, Flag flag, int64_t value) {
    auto predicate = Predicate::predicateWithFormat(std::string(keyAttribute) + " = %@", itemId);
    // An item without a cached row for this user is left alone; no row is made for it.
    if (auto row = Record::findFirstOf(userId, predicate, context)) setFlag(*row, flag, value);
}

// Lists rebuilt from the store then show the new state; the counts stay as the server sent them.
void updateCachedRow(const ItemAction& action, const std::string& fileType, const std::string& itemId) {
    // Read before the save is requested, so the row is looked up for the user who was current when
    // the reply came, even if the block runs later.
    std::string userId = CurrentAccount::userId();
    Flag flag = action.flag;
    int64_t value = action.flagValue;
    // The block captures copies, because the parameters are references that may not outlive this
    // call.
    CoreDataStack::saveWithBlock([=](Context& context) {
        // The file type picks both the record and its key: "2" with id "57" looks for videoId 57
        // among the MovieListRecord rows. Any other text, the empty one included, writes nothing.
        if (fileType == "1") {
            updateFirstRow<DataListRecord>(context, "resourceId", itemId, userId, flag, value);
        } else if (fileType == "2") {
            updateFirstRow<MovieListRecord>(context, "videoId", itemId, userId, flag, value);
        } else if (fileType == "3") {
            updateFirstRow<ExamListRecord>(context, "examId", itemId, userId, flag, value);
        }
    });
}

using ServerCall = std::function<KAVOEngine::Task(KAVOEngine::ItemSuccess, KAVOEngine::Failure)>;

// One call per subscription and one reply. The callbacks hold nothing of the view model, so a
// reply that arrives after it has gone still updates the row and still shows its message.
Signal<Value> itemActionSignal(const ItemAction& action, std::string fileType, std::string itemId,
                               ServerCall call) {
    return Signal<Value>::create([action, fileType = std::move(fileType), itemId = std::move(itemId),
                                  call = std::move(call)](Subscriber<Value> subscriber) {
        call(
            [action, fileType, itemId, subscriber](int, int resultCode, const Value& message, const Value&) {
                // The reply goes out before the cached row is updated, so a subscriber must not
                // expect the store to hold the new flag yet.
                subscriber.sendNext(replyOf(action, std::to_string(resultCode)));
                subscriber.sendCompleted();
                if (resultCode == 1) {
                    updateCachedRow(action, fileType, itemId);
                } else if (action.showsRefusal) {
                    KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                }
            },
            [action, subscriber](int, const HttpError&) {
                // A failed request leaves the cached row alone and shows no message here; "0" is
                // all the subscriber learns, the same reply as for a result code of 0.
                subscriber.sendNext(replyOf(action, "0"));
                subscriber.sendCompleted();
            });
        // There is nothing to dispose of: unsubscribing does not cancel a call already made, and
        // its answer still updates the row.
        return Disposable();
    });
}

}  // namespace

// Adding and praising send the account's school; without an account row nothing is sent.
Signal<Value> KAVOViewModel::collectSignal(std::shared_ptr<CollectRequestModel> model) const {
    auto account = CurrentAccount::record();
    // The account is checked when the signal is built, not on subscription, so a signal made
    // without one keeps replying "0".
    if (!account) return Signal<Value>::just(replyOf(kAddFavourite, "0"));
    std::string schoolId = std::to_string(account->schoolId);
    return itemActionSignal(kAddFavourite, model->fileType.value_or(""), model->fileId.value_or(""),
                            [model, schoolId](auto success, auto failure) {
                                // The user id is read as the call goes out, whereas the school id
                                // was fixed when the signal was built.
                                return KAVOEngine::shareManager().addFileStoreWithUserID(
                                    SessionKeychain::userId(), model->code, model->from, schoolId,
                                    model->fileId, model->fileType, std::move(success), std::move(failure));
                            });
}

// The call takes no school id, so it goes out even without an account row.
Signal<Value> KAVOViewModel::cancelCollectSignal(std::shared_ptr<CollectRequestModel> model) const {
    return itemActionSignal(kCancelFavourite, model->fileType.value_or(""), model->fileId.value_or(""),
                            [model](auto success, auto failure) {
                                return KAVOEngine::shareManager().deleteFileStoreWithID(
                                    model->fileId, model->fileType, SessionKeychain::userId(), model->from,
                                    std::move(success), std::move(failure));
                            });
}

Signal<Value> KAVOViewModel::clickSignal(std::shared_ptr<PraiseRequestModel> model) const {
    auto account = CurrentAccount::record();
    if (!account) return Signal<Value>::just(replyOf(kPraise, "0"));
    std::string schoolId = std::to_string(account->schoolId);
    // Type 2 is sent as "2", while type 0 stands for unknown and is replaced.
    std::string userType = account->type != 0 ? std::to_string(account->type) : kUnknownUserType;
    return itemActionSignal(kPraise, model->sourcefiletype.value_or(""), model->sourceid.value_or(""),
                            [model, schoolId, userType](auto success, auto failure) {
                                // The service keeps the client field for other apps; this one sends it empty.
                                return KAVOEngine::shareManager().addPraiseWithUserID(
                                    SessionKeychain::userId(), schoolId, model->sourceid, userType,
                                    model->sourcefiletype, model->attribute, "", std::move(success),
                                    std::move(failure));
                            });
}

// Needs no account row, as with cancelling a favourite, but here a refusal is shown.
Signal<Value> KAVOViewModel::cancelPariseSignal(std::shared_ptr<PraiseRequestModel> model) const {
    return itemActionSignal(kWithdrawPraise, model->sourcefiletype.value_or(""), model->sourceid.value_or(""),
                            [model](auto success, auto failure) {
                                return KAVOEngine::shareManager().deletePraiseWithID(
                                    model->sourceid, model->sourcefiletype, SessionKeychain::userId(),
                                    model->attribute, std::move(success), std::move(failure));
                            });
}
