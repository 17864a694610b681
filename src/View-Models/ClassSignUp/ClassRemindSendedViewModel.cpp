/*
 * Lets the student tick recommended classes and puts the ticked ones into the cart. The ticks are
 * kept in three places that must agree: the isSelected value in each dictionary of dataList, the
 * paths in selectedIndexs, and selectedAmount. The constructor, setSelected and selectAll each
 * update all three, and a change of dataList rebuilds the display models. confirm reads
 * selectedIndexs, saves, and then swaps this screen for the cart.
 */
#include "View-Models/ClassSignUp/ClassRemindSendedViewModel.h"

#include <algorithm>

#include "Models/Chat/ClassReminderModel.h"
#include "Models/CurrentAccount.h"
#include "Models/MyClassCart.h"
#include "Models/MyClassInfoModel.h"
#include "Platform/Foundation/RunLoop.h"
#include "View-Models/ClassSignUp/ClassSignUpViewModel.h"

namespace {

std::string remindTextOr(const std::string& text, const char* fallback) {
    return text.empty() ? fallback : text;
}

std::optional<KAVOSections> remindDisplayForm(const Value::Array& classes) {
    if (classes.empty()) return std::nullopt;
    KAVOSections sections;
    for (const Value& offered : classes)
        sections.push_back({Value(MyClassInfoModel::modelWithDictionary(offered))});
    return sections;
}

}  // namespace

Value ClassRemindSendedViewModel::classDictionary(const Value& reminder) {
    // An object that does not read as a recommended class still shows, with every value empty.
    ClassReminderModel model = ClassReminderModel::fromJson(reminder).value_or(ClassReminderModel{});
    // The message's keys are mapped to the cart's own, so the result can go through
    // MyClassInfoModel like any other class dictionary. Empty school, teacher and hot values get a
    // fallback text; the other texts stay empty. isSelected starts at 1 to match the constructor,
    // which lists every class as ticked.
    return Value::Dictionary{
        {ClassKey::beginDate, model.beginDate},
        {ClassKey::code, model.classCode},
        {ClassKey::name, model.className},
        {ClassKey::endDate, model.endDate},
        {ClassKey::printAddress, model.printAddress},
        {ClassKey::printTime, model.printTime},
        {ClassKey::schoolId, remindTextOr(model.schoolId, "0")},
        {ClassKey::teacherNames, remindTextOr(model.teacherNames, kNoTeacherNames)},
        {ClassKey::hot, remindTextOr(model.hot, kNoHotKey)},
        {ClassKey::memberCount, model.memberCount},
        {ClassKey::normalCount, model.normalCount},
        {ClassKey::isSelected, 1},
    };
}

ClassRemindSendedViewModel::ClassRemindSendedViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                       Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {
    Value::Array classes;
    for (const Value& reminder : this->params().array()) classes.push_back(classDictionary(reminder));
    // A class is a section with a single row, so three classes give the paths (0, 0), (1, 0) and
    // (2, 0) as section and row, and an amount of 3.
    for (size_t section = 0; section < classes.size(); ++section)
        selectedIndexs.push_back(NSIndexPath::indexPathForRow(0, static_cast<int>(section)));
    // The count has to be taken before the next step moves the array away.
    selectedAmount.set(static_cast<int>(classes.size()));
    dataList.set(std::move(classes));
}

std::weak_ptr<ClassRemindSendedViewModel> ClassRemindSendedViewModel::weakSelf() {
    // Needs a shared_ptr that already owns the object, so it can be called from initialize but not
    // from the constructor.
    return std::static_pointer_cast<ClassRemindSendedViewModel>(shared_from_this());
}

void ClassRemindSendedViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("推荐的班级");
    auto weak = weakSelf();
    // Display models are built afresh from the dictionaries, so a tick shows up only once it is
    // written to dataList.
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const Value::Array& classes) {
        if (auto self = weak.lock()) self->dataSource.set(remindDisplayForm(classes));
    });
    selectAllCommand = std::make_shared<Command>([weak](const Value& selected) {
        if (auto self = weak.lock()) self->selectAll(selected.boolean());
        return Signal<Value>::empty();
    });
    confirmCommand = std::make_shared<Command>([weak](const Value&) {
        if (auto self = weak.lock()) self->confirm();
        return Signal<Value>::empty();
    });
    intentClassCommand = std::make_shared<Command>([weak](const Value&) {
        auto self = weak.lock();
        return self ? self->intentClass() : Signal<Value>::empty();
    });
}

void ClassRemindSendedViewModel::setSelected(bool selected, const NSIndexPath& indexPath) {
    Value::Array classes = dataList.get();
    // The class is found by section alone, while ticks are compared as whole paths; callers should
    // pass row 0, the form the constructor and selectAll store.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(classes.size())) return;
    bool ticked = std::find(selectedIndexs.begin(), selectedIndexs.end(), indexPath) != selectedIndexs.end();
    // A tick of a ticked class, or an untick of an unticked one, changes nothing.
    if (selected == ticked) return;
    if (selected) {
        selectedIndexs.push_back(indexPath);
    } else {
        std::erase(selectedIndexs, indexPath);
    }
    // With sections 0, 1 and 2 ticked, unticking 1 leaves 0, 2 and an amount of 2; ticking it
    // again gives 0, 2, 1. The paths and the amount are set before dataList, so observers of the
    // list find them up to date.
    selectedAmount.set(static_cast<int>(selectedIndexs.size()));
    classes[indexPath.section].set(ClassKey::isSelected, selected ? 1 : 0);
    dataList.set(std::move(classes));
}

void ClassRemindSendedViewModel::selectAll(bool selected) {
    Value::Array classes = dataList.get();
    // The paths are rebuilt from nothing, which rules out duplicates and puts them back in section
    // order whatever the earlier order of ticking.
    selectedIndexs.clear();
    for (size_t section = 0; section < classes.size(); ++section) {
        classes[section].set(ClassKey::isSelected, selected ? 1 : 0);
        if (selected) selectedIndexs.push_back(NSIndexPath::indexPathForRow(0, static_cast<int>(section)));
    }
    selectedAmount.set(static_cast<int>(selectedIndexs.size()));
    dataList.set(std::move(classes));
}

// One save for the whole selection; the cart screen that follows loads what it stored.
void ClassRemindSendedViewModel::confirm() {
    const Value::Array& classes = dataList.get();
    std::vector<std::shared_ptr<const MyClassInfoModel>> offers;
    // The offers follow the order of ticking, not the order on screen.
    for (const NSIndexPath& indexPath : selectedIndexs) {
        if (indexPath.section >= 0 && indexPath.section < static_cast<int>(classes.size()))
            offers.push_back(MyClassInfoModel::modelWithDictionary(classes[indexPath.section]));
    }
    auto weak = weakSelf();
    MyClassCart::insertMissing(std::move(offers), CurrentAccount::userId(), [weak] {
        // If the screen has gone by the time the callback runs, neither the report nor the change
        // of screens takes place.
        auto self = weak.lock();
        if (!self) return;
        auto services = self->services();
        services->popViewModelAnimated(false);
        self->intentClassCommand->execute();
        auto cart = create<ClassSignUpViewModel>(services);
        // The push is queued on the main loop, so it runs after the pop above has been issued. The
        // block holds the services and the cart itself and does not need this view model to
        // survive the pop.
        dispatchMain([services, cart] { services->pushViewModel(cart, true); });
    });
}

Signal<Value> ClassRemindSendedViewModel::intentClass() {
    // Without a current account both values are reported as empty text. The signal returned does
    // not wait for the report.
    auto account = CurrentAccount::record();
    MyClassCart::reportIntent(account ? account->userId : std::string(),
                              account ? account->code : std::string());
    return Signal<Value>::empty();
}
