/*
 * Supplies the shared behaviour of list view models and the helpers that count and find rows in
 * their sections. A page number given to the request command reaches the virtual page method,
 * which subclasses override. The command's running state, the rows and the failure flag together
 * decide whether the empty view shows.
 */
#include "View-Models/BaseClass/KAVOTableViewModel.h"

#include "Platform/Reactive/CombineLatest.h"

size_t rowCount(const std::optional<KAVOSections>& sections) {
    size_t rows = 0;
    if (sections) {
        for (const auto& section : *sections) rows += section.size();
    }
    return rows;
}

Value itemAt(const std::optional<KAVOSections>& sections, const NSIndexPath& indexPath) {
    // Negative indexes are turned away before the casts to size_t below, which would make -1 a
    // huge position.
    if (!sections || indexPath.section < 0 || indexPath.section >= static_cast<int>(sections->size()))
        return Value();
    const auto& rows = (*sections)[static_cast<size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return Value();
    return rows[static_cast<size_t>(indexPath.row)];
}

Value indexPathValue(const NSIndexPath& indexPath) {
    return Value::Dictionary{{"section", indexPath.section}, {"row", indexPath.row}};
}

// The factory takes the row first: {"section": 2, "row": 5} becomes indexPathForRow(5, 2).
NSIndexPath indexPathFromValue(const Value& value) {
    return NSIndexPath::indexPathForRow(value["row"].intValue(), value["section"].intValue());
}

Signal<Value> KAVOTableViewModel::requestRemoteDataSignalWithPage(unsigned) {
    return Signal<Value>::empty();
}

void KAVOTableViewModel::initialize() {
    KAVOViewModel::initialize();
    page = 1;
    perPage = 30;

    // This object owns the command, so the handler holds it weakly; a strong pointer would form a
    // cycle that frees neither.
    requestRemoteDataCommand = std::make_shared<Command>(
        [weak = std::weak_ptr(std::static_pointer_cast<KAVOTableViewModel>(shared_from_this()))](
            const Value& input) {
            auto self = weak.lock();
            if (!self) return Signal<Value>::empty();
            auto page = static_cast<unsigned>(input.integer());
            return self->requestRemoteDataSignalWithPage(page).takeUntil(self->lifetime.ended());
        });

    // Whatever the list now holds came from an answer, not from the failure before it.
    dataSource.signal().subscribeNext([weak = std::weak_ptr(std::static_pointer_cast<KAVOTableViewModel>(
                                           shared_from_this()))](const std::optional<KAVOSections>&) {
        auto self = weak.lock();
        if (self && self->lastLoadFailed.get()) self->lastLoadFailed.set(false);
    });
    shouldDisplayEmptyDataSet.bind(
        combineLatest(requestRemoteDataCommand->executing(), dataSource.signal(), lastLoadFailed.signal())
            .map([](const std::tuple<bool, std::optional<KAVOSections>, bool>& state) {
                const auto& [executing, sections, failed] = state;
                // Missing sections and sections without rows both count 0; two sections of 0 and 3
                // rows count 3 and keep the empty view hidden.
                return !executing && !failed && rowCount(sections) == 0;
            }));
}

// Call it after any dataSource change that belongs to the same load, because a later change clears
// the flag again.
void KAVOTableViewModel::loadFailed() {
    lastLoadFailed.set(true);
}
