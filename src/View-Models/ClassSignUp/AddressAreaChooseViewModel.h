#pragma once

#include <memory>
#include <string>
#include <vector>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// Told the campus a person chose.
class AddressAreaChooseProtocol {
public:
    virtual ~AddressAreaChooseProtocol() = default;
    virtual void selectedAddress(const std::string& name) = 0;
};

// The campus picker ("选择校区"): the campus names it is made with (an array of text, already
// sorted by transcription) in one section per first letter, narrowed by a search text.
class AddressAreaChooseViewModel : public KAVOTableViewModel {
public:
    AddressAreaChooseViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // The full list; never changes.
    std::vector<std::string> defaultDataSource;
    // The names listed now.
    Property<std::vector<std::string>> dataList;
    // Input: a campus name; hands it to the delegate and leaves the screen.
    std::shared_ptr<Command> confirmCommand;
    // Input: a search text, or nothing for the full list.
    std::shared_ptr<Command> searchCommand;
    // The conditions screen, held weakly: it outlives this picker.
    std::weak_ptr<AddressAreaChooseProtocol> delegate;

    // One section per first letter, in the order the letters first come, each holding its letter's
    // names in their order; sets the section titles.
    KAVOSections convertDataList(const std::vector<std::string>& names);
    Signal<Value> search(const std::string& text);

    std::string className() const override { return "AddressAreaChooseViewModel"; }

protected:
    void initialize() override;
};
