#include "View-Models/Settings/SettingsViewModel.h"

#include "Models/CurrentAccount.h"
#include "Models/SessionKeychain.h"
#include "Platform/Chat/ChatClient.h"
#include "View-Models/Login/LoginViewModel.h"

void SettingsViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("设置");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    didSelectCommand = std::make_shared<Command>([](const Value&) { return Signal<Value>::empty(); });
    std::weak_ptr<KAVOViewModelServices> weakServices = services();
    logoutCommand = std::make_shared<Command>([weakServices](const Value&) {
        SessionKeychain::deleteAccessToken();
        SessionKeychain::deleteRongToken();
        SessionKeychain::deletePassword();
        ChatClient::shared().logout();
        if (auto services = weakServices.lock())
            services->resetRootViewModel(create<LoginViewModel>(services));
        // Told once the home screen has gone, so that its screens do not refresh on the way out.
        CurrentAccount::announceChange();
        return Signal<Value>::empty();
    });
}
