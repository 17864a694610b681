/*
 * Loads a class list for a status code and turns the reply into table sections. The command
 * subscribes to loadDataWithStatus, whose success handler sets dataLists, and the binding made in
 * initialize maps that value into dataSource. A tap goes the other way: it reads the row's
 * MyClassModel back out of dataSource and builds the detail page from it. A refused or failed
 * request leaves dataLists alone, so the classes shown before stay in place.
 */
#include "View-Models/MyClass/MyClassListViewModel.h"

#include "Categories/Network/KAVOEngine.h"
#include "Models/Classes/MyClassModel.h"
#include "Models/CurrentAccount.h"
#include "Platform/Foundation/RunLoop.h"
#include "Utils/KAVOHudUtils.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/MyClass/MyClassDetailViewModel.h"

void MyClassListViewModel::initialize() {
    KAVOTableViewModel::initialize();
    std::weak_ptr<MyClassListViewModel> weak =
        std::static_pointer_cast<MyClassListViewModel>(shared_from_this());
    // The view model owns this command, so a strong capture here would make a cycle and keep both
    // alive.
    requestDataCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        return self->loadDataWithStatus(input.intValue()).takeUntil(self->lifetime.ended());
    });
    dataSource.bind(dataLists.signal().map(&MyClassListViewModel::dataSourceWithdatas));
    didSelectCommand = std::make_shared<Command>([weak](const Value& input) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        auto model = itemAt(self->dataSource.get(), indexPathFromValue(input)).objectAs<MyClassModel>();
        if (!model) return Signal<Value>::empty();
        // The queued block below shares ownership of the detail, which keeps it alive until the
        // push has run.
        auto detail = create<MyClassDetailViewModel>(self->services());
        detail->fillFromClass(*model);
        // After the tap has been handled.
        dispatchMain([services = self->services(), detail] { services->pushViewModel(detail, true); });
        return Signal<Value>::empty();
    });
}

std::optional<KAVOSections> MyClassListViewModel::dataSourceWithdatas(const Value& datas) {
    // Anything but an array gives no sections value, whereas an empty array gives a list with zero
    // sections.
    if (!datas.isArray()) return std::nullopt;
    KAVOSections sections;
    for (const auto& schoolClass : JsonModel::modelsOfClass<MyClassModel>(datas))
        sections.push_back({Value(schoolClass)});
    return sections;
}

Signal<Value> MyClassListViewModel::loadDataWithStatus(int status) {
    std::weak_ptr<MyClassListViewModel> weak =
        std::static_pointer_cast<MyClassListViewModel>(shared_from_this());
    return Signal<Value>::create([weak, status](Subscriber<Value> subscriber) {
        auto self = weak.lock();
        auto account = CurrentAccount::record();
        // Without the account row there is nobody to ask for.
        if (!self || !account) {
            subscriber.sendCompleted();
            return Disposable();
        }
        KAVOEngine::shareManager().gainClassListFilterByStudentCode(
            account->code, std::to_string(status), self->order(),
            [weak, subscriber](int, int resultCode, const Value& message, const Value& payload) {
                if (auto self = weak.lock()) {
                    if (resultCode == 1) {
                        self->dataLists.set(payload);
                    } else {
                        self->loadFailed();
                        KAVOHudUtils::shareInstance().toggleMessage(refusalText(message));
                    }
                }
                // Sent even when the view model is gone or the school refused, so the command's
                // execution can end.
                subscriber.sendCompleted();
            },
            [weak, subscriber](int, const HttpError&) {
                if (auto self = weak.lock()) {
                    self->loadFailed();
                    KAVOHudUtils::shareInstance().toggleMessage(ReplyTexts::kConnectionFailed);
                }
                subscriber.sendCompleted();
            });
        // Nothing here cancels the request: a reply may still come after the subscription has
        // ended, and is then dropped only if the view model is gone.
        return Disposable();
    });
}

void InClassViewModel::initialize() {
    MyClassListViewModel::initialize();
    // Set for this list alone; the other two keep the base class's values.
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
}
