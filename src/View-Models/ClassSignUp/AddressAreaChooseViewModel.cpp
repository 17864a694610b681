/*
 * Groups campus names by first letter and narrows them by a search text. Names flow one way: the
 * constructor or a search sets dataList, the subscription made in initialize turns it into
 * sections, and those go to dataSource. defaultDataSource stays as the full list that searches
 * start from.
 */
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"

#include <unordered_map>

#include "Categories/StringUtil.h"

AddressAreaChooseViewModel::AddressAreaChooseViewModel(Creation creation, KAVOViewModelServicesPtr services,
                                                       Value params)
    : KAVOTableViewModel(creation, std::move(services), std::move(params)) {
    for (const Value& name : this->params().array()) defaultDataSource.push_back(name.string());
    dataList.set(defaultDataSource);
}

void AddressAreaChooseViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("选择校区");
    std::weak_ptr<AddressAreaChooseViewModel> weak =
        std::static_pointer_cast<AddressAreaChooseViewModel>(shared_from_this());
    dataList.signal().distinctUntilChanged().subscribeNext([weak](const std::vector<std::string>& names) {
        auto self = weak.lock();
        if (!self) return;
        // Converting first also fills sectionIndexTitles, so whoever reacts to the new dataSource
        // finds titles that match it.
        auto sections = self->convertDataList(names);
        self->dataSource.set(std::move(sections));
    });
    confirmCommand = std::make_shared<Command>([weak](const Value& name) {
        auto self = weak.lock();
        if (!self) return Signal<Value>::empty();
        // The choice is handed over before the screen is popped; with the delegate gone the picker
        // still closes.
        if (auto delegate = self->delegate.lock()) delegate->selectedAddress(name.string());
        self->services()->popViewModelAnimated(true);
        return Signal<Value>::empty();
    });
    searchCommand = std::make_shared<Command>([weak](const Value& text) {
        auto self = weak.lock();
        return self ? self->search(text.string()) : Signal<Value>::empty();
    });
}

KAVOSections AddressAreaChooseViewModel::convertDataList(const std::vector<std::string>& names) {
    KAVOSections sections;
    sectionIndexTitles.clear();
    // The names come sorted by transcription, so a letter's names mostly come in one run; but a
    // letter the locale orders as another (a full-width Ａ among the A's) may break into a run, and
    // the run's names still belong to their own letters' sections.
    std::unordered_map<std::string, size_t> sectionOf;
    for (const std::string& name : names) {
        // The index offered is the one a new section would get, and emplace ignores it for a known
        // letter. Names with the letters A, B, A give A section 0 and B section 1, and the third
        // name goes back to section 0. Title i thus stays the title of section i.
        auto [known, added] = sectionOf.emplace(firstCharactor(name), sections.size());
        if (added) {
            sectionIndexTitles.push_back(known->first);
            sections.emplace_back();
        }
        sections[known->second].push_back(name);
    }
    return sections;
}

Signal<Value> AddressAreaChooseViewModel::search(const std::string& text) {
    std::weak_ptr<AddressAreaChooseViewModel> weak =
        std::static_pointer_cast<AddressAreaChooseViewModel>(shared_from_this());
    return Signal<Value>::create([weak, text](Subscriber<Value> subscriber) {
        if (auto self = weak.lock()) {
            std::vector<std::string> found;
            // Filtering the full list rather than the names now shown lets a shorter text bring
            // names back, and keeps the sorted order.
            for (const std::string& name : self->defaultDataSource) {
                if (text.empty() || myContainsString(name, text)) found.push_back(name);
            }
            self->dataList.set(std::move(found));
        }
        subscriber.sendCompleted();
        return Disposable();
    });
}
