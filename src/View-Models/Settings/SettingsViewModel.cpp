/*
 * Sets up the settings table, whose selection command does nothing, and a logout command that
 * hands over to signOut().
 */
#include "View-Models/Settings/SettingsViewModel.h"

#include "Utils/SignOut.h"

void SettingsViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("设置");
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    didSelectCommand = std::make_shared<Command>([](const Value&) { return Signal<Value>::empty(); });
    // Weak, so the command doesn't keep the services alive.
    std::weak_ptr<KAVOViewModelServices> weakServices = services();
    logoutCommand = std::make_shared<Command>([weakServices](const Value&) {
        signOut(weakServices.lock(), SignOutCause::person);
        return Signal<Value>::empty();
    });
}
