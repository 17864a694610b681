/*
 * Prepares the user centre by setting its title and scrolling options and giving each entry a
 * command that pushes that entry's screen. The commands are null until `initialize` has run, so a
 * view may bind to them only afterwards.
 */
#include "View-Models/My/MyViewModel.h"

#include "View-Models/BaseClass/PushCommand.h"
#include "View-Models/ClassSignUp/MyOrderCenterViewModel.h"
#include "View-Models/MyAppStore/MyAppStoreViewModel.h"
#include "View-Models/MyClass/MyClassViewModel.h"
#include "View-Models/MyClassmates/MyClassmatesViewModel.h"
#include "View-Models/MyCollection/MyCollectionViewModel.h"
#include "View-Models/MyInfo/MyInfoViewModel.h"
#include "View-Models/MyTeachers/MyTeachersViewModel.h"
#include "View-Models/Settings/SettingsViewModel.h"
#include "View-Models/Subscribe/MySubscribeViewModel.h"

void MyViewModel::initialize() {
    KAVOTableViewModel::initialize();
    title.set("我");
    // Set after the base class has initialised, so these values stand over whatever it set.
    shouldPullToRefresh = true;
    shouldInfiniteScrolling = true;
    const auto& services = this->services();
    settingsCommand = pushCommand<SettingsViewModel>(services);
    mySubscribeCommand = pushCommand<MySubscribeViewModel>(services);
    // The one entry with a setup function: it receives the teachers' view model and sets its
    // `resource`, while the other screens get only the services.
    myTeachersCommand = pushCommand<MyTeachersViewModel>(
        // Not the bare literal: GCC 12 at -O2 reports a false overlap (-Wrestrict) for it here.
        services, [](MyTeachersViewModel& teachers) { teachers.resource = std::string("1"); });
    myClassCommand = pushCommand<MyClassViewModel>(services);
    myClassmatesCommand = pushCommand<MyClassmatesViewModel>(services);
    myInfoCommand = pushCommand<MyInfoViewModel>(services);
    myCollectionCommand = pushCommand<MyCollectionViewModel>(services);
    myOrderCenterCommand = pushCommand<MyOrderCenterViewModel>(services);
    myAppCollentionCommand = pushCommand<MyAppStoreViewModel>(services);
}
