#pragma once

#include <memory>

#include "View-Models/BaseClass/KAVOTableViewModel.h"

// The settings ("设置"), pushed from the user centre: the help pages, feedback, the welcome pages
// and sign-out.
class SettingsViewModel : public KAVOTableViewModel {
public:
    using KAVOTableViewModel::KAVOTableViewModel;

    // Signs the person out (signOut()): the password goes with the tokens, and the login name, the
    // user id and every stored row stay, so the sign-in can offer the name again.
    std::shared_ptr<Command> logoutCommand;

    std::string className() const override { return "SettingsViewModel"; }

protected:
    void initialize() override;
};
