/*
 * Takes the audio page's item and counters from the opening params and reports to the school that
 * the file was opened. The command built in initialize leads to readLog, which picks the class
 * resource log or the channel-file log by the item's kind. Both go through audioReadLog, which
 * turns the engine's two callbacks into a signal that carries no values and just completes. What
 * remains of an accepted log is the isRead mark on the counters.
 */
#include "View-Models/Movie/AudioViewModel.h"

#include <functional>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "View-Models/BaseClass/ItemReadLogFields.h"
#include "View-Models/BaseClass/StudyFileCopyPath.h"

namespace {

constexpr const char* kAudioReadSource = "kavo";

using AudioReadCall = std::function<void(KAVOEngine::ItemSuccess, KAVOEngine::Failure)>;

// One read log; only result code 1 marks the counters read. It completes whatever the outcome.
Signal<Value> audioReadLog(std::weak_ptr<AudioViewModel> weak, AudioReadCall call) {
    return Signal<Value>::create([weak, call](Subscriber<Value> subscriber) {
        call(
            [weak, subscriber](int, int resultCode, const Value&, const Value&) {
                // The reply can come after the page is gone: then nothing is marked, but the
                // subscriber is still completed.
                auto self = weak.lock();
                if (resultCode == 1 && self) self->interactiveModel->isRead = 1;
                subscriber.sendCompleted();
            },
            [subscriber](int, const HttpError&) { subscriber.sendCompleted(); });
        // Nothing is cancelled here: ending the subscription leaves the request running, and a
        // late accepted reply still marks the counters while the view model lives.
        return Disposable();
    });
}

}  // namespace

AudioViewModel::AudioViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOViewModel(creation, std::move(services), std::move(params)),
      listData(this->params()["dataListModel"]),
      interactiveModel(this->params()["interactiveModel"].objectAs<ViewInteractiveModel>()) {
    // audioReadLog writes through this pointer unchecked, so it must not be null. Counters made
    // here belong to this page, so a mark on them does not reach the opener.
    if (!interactiveModel) interactiveModel = std::make_shared<ViewInteractiveModel>();
}

void AudioViewModel::initialize() {
    KAVOViewModel::initialize();
    collectRequestModel = std::make_shared<CollectRequestModel>();
    praiseRequestModel = std::make_shared<PraiseRequestModel>();
    // shared_from_this needs a shared_ptr that already owns the object, so the command is made
    // here and not in the constructor. The weak pointer keeps the command, itself a member, from
    // holding its own view model alive.
    std::weak_ptr<AudioViewModel> weak = std::static_pointer_cast<AudioViewModel>(shared_from_this());
    requestResourceReadCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->readLog().takeUntil(self->lifetime.ended()) : Signal<Value>::empty();
    });
}

std::optional<std::filesystem::path> AudioViewModel::localCopyPath() const {
    return studyFileCopyPath(resourceId, resourceExtension);
}

Signal<Value> AudioViewModel::readLog() {
    std::string userId = CurrentAccount::userId();
    auto account = CurrentAccount::record();
    ItemReadLogFields fields = ItemReadLogFields::forAudio(listData);
    // Without an account record the log is still sent, with an empty school id and code; a
    // schoolId of 12 goes out as the text "12".
    if (fields.kind == "class") {
        return requestResourceReadWithResid(fields.id, account ? std::to_string(account->schoolId) : "",
                                            account ? account->code : "", fields.classCode);
    }
    return requestSubscribeResourceReadWithUserId(userId, account ? std::to_string(account->type) : "",
                                                  fields.id);
}

Signal<Value> AudioViewModel::requestResourceReadWithResid(const std::string& resid,
                                                           const std::string& schoolId,
                                                           const std::string& studentcode,
                                                           const std::string& classCode) {
    std::weak_ptr<AudioViewModel> weak = std::static_pointer_cast<AudioViewModel>(shared_from_this());
    // [=] copies the strings behind the reference parameters, so the call can run after this
    // method has returned.
    return audioReadLog(weak, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addResourceReadStatusLogWithResid(resid, schoolId, studentcode, classCode,
                                                                     kAudioReadSource, success, failure);
    });
}

Signal<Value> AudioViewModel::requestSubscribeResourceReadWithUserId(const std::string& userId,
                                                                     const std::string& userType,
                                                                     const std::string& subFileId) {
    std::weak_ptr<AudioViewModel> weak = std::static_pointer_cast<AudioViewModel>(shared_from_this());
    return audioReadLog(weak, [=](auto success, auto failure) {
        KAVOEngine::shareManager().addSubScriberFileViewHistoryWithuserId(userId, userType, subFileId,
                                                                          success, failure);
    });
}
