#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Disposable.h"
#include "View-Models/BaseClass/KAVOViewModel.h"
#include "View-Models/BaseClass/ReplyTexts.h"
#include "View-Models/Calendar/CalendarViewModel.h"
#include "View-Models/My/MyViewModel.h"
#include "View-Models/Study/StudyViewModel.h"

// The home screen's view model: the three tabs' view models and, when made at launch with the
// text "1", the automatic sign-in that renews the stored session in the background. Elsewhere it
// is made with no parameters.
//
// The automatic sign-in uses the stored login name and password. When the school refuses them,
// or none is stored that can be read, the password is deleted and the sign-in screen becomes the
// root, showing the refusal once; when the school cannot be reached nothing changes.
class HomePageViewModel : public KAVOViewModel {
public:
    // The text sent by the automatic sign-in when the account service gave no usable answer.
    static constexpr const char* kNoAnswerText = ReplyTexts::kNoAnswer;

    HomePageViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    // The parameters as given; "1" asks for the automatic sign-in.
    std::string loginType;
    // Set when no account row existed at set-up: the tabs' view models are made only once the
    // automatic sign-in has succeeded.
    bool refresh = false;
    std::shared_ptr<StudyViewModel> studyViewModel;
    std::shared_ptr<CalendarViewModel> calendarViewModel;
    std::shared_ptr<MyViewModel> myViewModel;
    // Present only for loginType "1"; sends "success", kNoAnswerText or the refusal's message.
    std::shared_ptr<Command> autoLoginCommand;

    std::string className() const override { return "HomePageViewModel"; }

protected:
    void initialize() override;

private:
    void createTabViewModels();
    Signal<Value> autoLogin() const;
    void handleLoginResult(const std::string& text);

    ScopedDisposable loginResults_;
};
