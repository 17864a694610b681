#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "Models/RequestModels.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Reactive/Command.h"
#include "Platform/Reactive/Lifetime.h"
#include "Platform/Reactive/Property.h"
#include "View-Models/BaseClass/KAVOViewModelServices.h"

class KAVOViewModel;

// Makes a view model: runs its constructors, then initialize() once, before anyone else sees it.
// This is the only way to make one.
//
//   auto login = create<LoginViewModel>(services);
//   auto guide = create<GuidePageViewModel>(services, Value::Dictionary{{"enablePushButton", "1"}});
template <class T>
std::shared_ptr<T> create(KAVOViewModelServicesPtr services, Value params = Value());

// Base of every view model: a screen's state, parameters and commands. A view model never
// touches screens; it navigates by handing other view models to its services object.
//
// A subclass inherits the constructor (`using KAVOViewModel::KAVOViewModel;`) or declares one with
// the same arguments that calls the base first and reads its parameters; it builds commands and
// state in initialize(), calling the base's first, so that every constructor line has run by then.
class KAVOViewModel : public Object {
public:
    // Proof that create() is making the view model; nothing else can produce one.
    class Creation {
        Creation() = default;
        template <class T>
        friend std::shared_ptr<T> create(KAVOViewModelServicesPtr services, Value params);
    };

    KAVOViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    const KAVOViewModelServicesPtr& services() const { return services_; }
    // As a rule a dictionary, but any value: the home screen is made with the text "1".
    const Value& params() const { return params_; }

    // The screen mirrors the title into its navigation title.
    Property<std::string> title;
    // How the screen shows its title view: 0 its own, 1 a scrolling marquee of the title, else none.
    Property<unsigned> titleType{0};
    // When set, a list screen asks for page 1 as soon as its view has loaded.
    bool shouldRequestRemoteDataOnViewDidLoad = false;

    // Filled by callers before each favourite or praise.
    std::shared_ptr<CollectRequestModel> collectRequestModel;
    std::shared_ptr<PraiseRequestModel> praiseRequestModel;
    // Executed with {"dataListModel": an item, "interactiveModel": its counters}: pushes the video
    // page for a video, else the comment screen, on a later turn of the main loop.
    std::shared_ptr<Command> commentCommand;
    // Executed with a CollectRequestModel: method 1 adds the favourite, anything else cancels it.
    std::shared_ptr<Command> collectCommand;
    // Executed with a PraiseRequestModel: method 1 praises, anything else withdraws the praise.
    std::shared_ptr<Command> clickCommand;

    // Each subscription makes one call to the course service, then sends one reply
    // {"method": "collect" | "cancel" | "praise", "isSuccess": the result code as text, "0" when
    // there was no answer} and completes. On result code 1 the item's cached list row of the
    // current user gets its favourite or praise flag; another code shows the reply's message
    // (not for a cancelled favourite). Adding and praising need the current account row; without
    // one they send nothing and reply "0".
    Signal<Value> collectSignal(std::shared_ptr<CollectRequestModel> model) const;
    Signal<Value> cancelCollectSignal(std::shared_ptr<CollectRequestModel> model) const;
    Signal<Value> clickSignal(std::shared_ptr<PraiseRequestModel> model) const;
    Signal<Value> cancelPariseSignal(std::shared_ptr<PraiseRequestModel> model) const;

    // Ends when the view model goes away; its work ends with it.
    Lifetime lifetime;

    std::string className() const override { return "KAVOViewModel"; }

protected:
    // Run once by create(), after the outermost constructor has returned.
    virtual void initialize();

private:
    // Asks the services object to push the page on which the item of `input` is discussed.
    void openDiscussion(const Value& input);

    template <class T>
    friend std::shared_ptr<T> create(KAVOViewModelServicesPtr services, Value params);

    KAVOViewModelServicesPtr services_;
    Value params_;
};

template <class T>
std::shared_ptr<T> create(KAVOViewModelServicesPtr services, Value params) {
    static_assert(std::derived_from<T, KAVOViewModel>, "create() makes view models");
    auto viewModel = std::make_shared<T>(KAVOViewModel::Creation(), std::move(services), std::move(params));
    static_cast<KAVOViewModel&>(*viewModel).initialize();
    return viewModel;
}
