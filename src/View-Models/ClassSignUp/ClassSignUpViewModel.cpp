/*
 * Keeps the sign-up cart in step between memory, the device store and the screen. dataList is the
 * working copy: the methods change it, its subscription builds the sections for dataSource, and
 * MyClassCart does the storing. Classes are told apart by their code, both when adding and when
 * deleting. Work that ends in a callback is wrapped by completedWhen, so a command's signal can
 * finish when that callback does. Storing or deleting a single class runs intentClassCommand from
 * the store's callback.
 */
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"

#include <algorithm>
#include <set>

#include "Categories/Network/KAVOEngine.h"
#include "Models/CurrentAccount.h"
#include "Models/MyClassCart.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"

namespace {

constexpr const char* kAlreadyInCart = "列表中已存在该班级";
constexpr const char* kNoSuchClass = "班级不存在";

// A cart not loaded yet holds no code, so the answer is false.
bool holdsCode(const std::optional<Value::Array>& classes, const std::string& code) {
    return classes && std::any_of(classes->begin(), classes->end(), [&](const Value& offered) {
               return offered[ClassKey::code].string() == code;
           });
}

std::optional<KAVOSections> displayForm(const std::optional<Value::Array>& classes) {
    // A cart never loaded and an emptied one look the same on screen: no sections at all.
    if (!classes || classes->empty()) return std::nullopt;
    KAVOSections sections;
    for (const Value& offered : *classes)
        sections.push_back({Value(MyClassInfoModel::modelWithDictionary(offered))});
    return sections;
}

// Turns callback work into a signal that sends no values and completes when done is called. The
// work must call done on every path, early returns and failures included, or the signal stays open
// and the command keeps counting as running. The work starts on subscription, and disposing of the
// signal does not stop it.
Signal<Value> completedWhen(std::function<void(std::function<void()> done)> work) {
    return Signal<Value>::create([work = std::move(work)](Subscriber<Value> subscriber) {
        work([subscriber] { subscriber.sendCompleted(); });
        return Disposable();
    });
}

}  // namespace

ClassSignUpViewModel::ClassSignUpViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {}

std::weak_ptr<ClassSignUpViewModel> ClassSignUpViewModel::weakSelf() {
    return std::static_pointer_cast<ClassSignUpViewModel>(shared_from_this());
}

std::string ClassSignUpViewModel::userId() const {
    auto account = CurrentAccount::record();
    return account ? account->userId : std::string();
}

void ClassSignUpViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("报班");
    queryTermsChooseViewModel = create<QueryTermsChooseViewModel>(services());
    auto weak = weakSelf();
    dataList.signal().distinctUntilChanged().subscribeNext(
        [weak](const std::optional<Value::Array>& classes) {
            if (auto self = weak.lock()) self->dataSource.set(displayForm(classes));
        });

    // Builds a command around a method call. The view model is held weakly between executions and
    // strongly while the method is being called; once it is gone, executing yields an empty
    // signal.
    auto command = [weak](std::function<Signal<Value>(ClassSignUpViewModel&, const Value&)> work) {
        return std::make_shared<Command>([weak, work](const Value& input) {
            auto self = weak.lock();
            return self ? work(*self, input) : Signal<Value>::empty();
        });
    };
    requestLocalDataCommand =
        command([](ClassSignUpViewModel& self, const Value&) { return self.requestLocalData(); });
    requestCommand = command([](ClassSignUpViewModel& self, const Value& code) {
        // The account is read at each execution, so a change of account or school applies to the
        // next lookup. With no account the school is sent as empty text.
        auto account = CurrentAccount::record();
        return self.requestClassInfo(code.string(), account ? std::to_string(account->schoolId) : "");
    });
    deleteRecordCommand = command([](ClassSignUpViewModel& self, const Value& indexPath) {
        return self.deleteRecordAtIndexPath(indexPathFromValue(indexPath));
    });
    deleteAllRecordCommand =
        command([](ClassSignUpViewModel& self, const Value&) { return self.deleteAllRecord(); });
    addRecordCommand = command([](ClassSignUpViewModel& self, const Value& classes) {
        return self.addRecordWithArray(classes.array());
    });
    intentClassCommand = command([](ClassSignUpViewModel& self, const Value&) { return self.intentClass(); });
}

Signal<Value> ClassSignUpViewModel::requestLocalData() {
    auto weak = weakSelf();
    return completedWhen([weak](std::function<void()> done) {
        if (auto self = weak.lock()) {
            Value::Array rows = MyClassCart::load(self->userId());
            // An empty store leaves dataList untouched, so a load that finds nothing does not wipe
            // classes already in memory.
            if (!rows.empty()) self->dataList.set(std::move(rows));
        }
        done();
    });
}

Signal<Value> ClassSignUpViewModel::requestClassInfo(const std::string& classCode,
                                                     const std::string& schoolId) {
    auto weak = weakSelf();
    return completedWhen([weak, classCode, schoolId](std::function<void()> done) {
        KAVOEngine::shareManager().getClassDetailByClassCode(
            classCode, schoolId,
            [weak, done](int, int resultCode, const Value& message, const Value& payload) {
                auto self = weak.lock();
                if (!self) return done();
                auto& hud = KAVOHudUtils::shareInstance();
                // The order of the tests matters: a refusal shows the service's message, an
                // accepted request without a dictionary means there is no such class, and only
                // then can the code be read and compared with the cart.
                if (resultCode != 1) {
                    hud.toggleMessage(refusalText(message));
                } else if (!payload.isDictionary()) {
                    hud.toggleMessage(kNoSuchClass);
                } else if (holdsCode(self->dataList.get(), payload[ClassKey::code].string())) {
                    hud.toggleMessage(kAlreadyInCart);
                } else {
                    // The new class goes in front: adding C to a cart of B, A gives C, B, A. The
                    // list on screen changes before the store is written.
                    Value::Array classes{payload};
                    if (const auto& old = self->dataList.get())
                        classes.insert(classes.end(), old->begin(), old->end());
                    self->dataList.set(std::move(classes));
                    self->saveDateWithDictionary(payload);
                }
                // Reached after a refusal as well as an addition. It does not wait for the store,
                // whose callback reports the intent later.
                done();
            },
            [done](int, const HttpError&) {
                KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kNoAnswer);
                done();
            });
    });
}

Signal<Value> ClassSignUpViewModel::deleteRecordAtIndexPath(const NSIndexPath& indexPath) {
    auto weak = weakSelf();
    return completedWhen([weak, indexPath](std::function<void()> done) {
        auto self = weak.lock();
        if (!self) return done();
        const auto& classes = self->dataList.get();
        // Covers a cart not loaded yet and a path that no longer fits; both complete without
        // deleting anything.
        if (!classes || indexPath.section < 0 || indexPath.section >= static_cast<int>(classes->size()))
            return done();
        // The code is copied out because the position may point at another class by the time the
        // store answers.
        std::string code = (*classes)[indexPath.section][ClassKey::code].string();
        MyClassCart::deleteClass(code, self->userId(), [weak, code, done] {
            auto self = weak.lock();
            if (!self) return done();
            // The list may have changed while the row was being deleted: its code finds it.
            Value::Array rest;
            for (const Value& offered : self->dataList.get().value_or(Value::Array{})) {
                if (offered[ClassKey::code].string() != code) rest.push_back(offered);
            }
            // Deleting the last class leaves an empty array here, not an absent one; displayForm
            // treats the two alike.
            self->dataList.set(std::move(rest));
            done();
            self->intentClassCommand->execute();
        });
    });
}

Signal<Value> ClassSignUpViewModel::deleteAllRecord() {
    auto weak = weakSelf();
    return completedWhen([weak](std::function<void()> done) {
        auto self = weak.lock();
        if (!self) return done();
        // The screen empties at once, while the signal completes when the store calls done.
        self->dataList.set(std::nullopt);
        MyClassCart::deleteAll(self->userId(), done);
    });
}

Signal<Value> ClassSignUpViewModel::addRecordWithArray(const Value::Array& classes) {
    auto weak = weakSelf();
    return completedWhen([weak, classes](std::function<void()> done) {
        auto self = weak.lock();
        if (!self) return done();
        const auto old = self->dataList.get();
        std::set<std::string> added;
        Value::Array fresh;
        for (const Value& offered : classes) {
            std::string code = offered[ClassKey::code].string();
            // Skips classes already in the cart as well as repeats within the input. With A in the
            // cart, the input B, A, B, C stores B and C, and the list becomes B, C, A.
            if (holdsCode(old, code) || !added.insert(code).second) continue;
            self->saveDateWithDictionary(offered);
            fresh.push_back(offered);
        }
        if (old) fresh.insert(fresh.end(), old->begin(), old->end());
        self->dataList.set(std::move(fresh));
        done();
    });
}

Signal<Value> ClassSignUpViewModel::intentClass() {
    auto weak = weakSelf();
    return completedWhen([weak](std::function<void()> done) {
        if (auto self = weak.lock()) {
            auto account = CurrentAccount::record();
            // The report is started and not waited for, so completion does not show that it
            // arrived.
            MyClassCart::reportIntent(self->userId(), account ? account->code : std::string());
        }
        done();
    });
}

void ClassSignUpViewModel::saveDateWithDictionary(const Value& classDictionary) {
    auto weak = weakSelf();
    // The intent is reported from the store's callback rather than straight away, so the report
    // follows the insert.
    MyClassCart::insert(MyClassInfoModel::modelWithDictionary(classDictionary), [weak] {
        if (auto self = weak.lock()) self->intentClassCommand->execute();
    });
}

void ClassSignUpViewModel::setIsEditing(bool editing) {
    // Works on a copy and sets it back, since it is the change of dataList that rebuilds the rows.
    // Setting the flag to the value it already has gives an equal list, which distinctUntilChanged
    // drops. A cart not loaded yet becomes an empty one.
    Value::Array classes = dataList.get().value_or(Value::Array{});
    for (Value& offered : classes) offered.set(ClassKey::isEdit, editing ? 1 : 0);
    dataList.set(std::move(classes));
}
