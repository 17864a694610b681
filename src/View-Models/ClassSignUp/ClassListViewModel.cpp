/*
 * Shows the classes offered for one timetable slot and passes the choice back to the delegate. The
 * parameters are unpacked once in the constructor; after that, a change of selectClassCode
 * rebuilds the sections from the unchanged dataList, which moves the mark.
 */
#include "View-Models/ClassSignUp/ClassListViewModel.h"

#include "Models/MyClassInfoModel.h"
#include "Utils/KAVOUtil.h"

ClassListViewModel::ClassListViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {
    const Value& p = this->params();
    subject = p["subject"].string();
    dataList = p["dataList"].array();
    indexPath = indexPathFromValue(p["indexPath"]);
    hasSelected = p["hasSelected"].boolean();
    selectClassCode.set(p["selectClassCode"].string());
}

void ClassListViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set(KAVOUtil::getSubjectName(subject) + "-请选择班级");
    std::weak_ptr<ClassListViewModel> weak = std::static_pointer_cast<ClassListViewModel>(shared_from_this());
    selectClassCode.signal().subscribeNext([weak](const std::string&) {
        if (auto self = weak.lock()) self->dataSource.set(self->convertDataList(self->dataList));
    });
}

std::optional<KAVOSections> ClassListViewModel::convertDataList(const Value::Array& classes) const {
    if (classes.empty()) return std::nullopt;
    KAVOSections sections;
    for (const Value& offered : classes) {
        auto offer = MyClassInfoModel::modelWithDictionary(offered);
        // An empty selectClassCode means no choice, so without the first test a class lacking a
        // code would match it and be marked.
        if (!offer->classcode.empty() && offer->classcode == selectClassCode.get()) offer->isSelected = true;
        sections.push_back({Value(offer)});
    }
    return sections;
}

void ClassListViewModel::chooseClass(const Value& chosenClass) {
    // The path sent is the slot's, as given to the constructor, not the position of the card in
    // this list.
    if (auto d = delegate.lock()) d->classDict(chosenClass, indexPath);
}
