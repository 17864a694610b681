#pragma once

#include <memory>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Controllers/ClassPagesFixture.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Reactive/Command.h"
#include "Platform/UIKit/ListActions.h"

// A list screen that opens pages from its rows: tap a row and wait for the page it pushes, come
// back to the list, and wait until the list's commands have ended.
class PageOpeningFixture : public ClassPagesFixture {
protected:
    static bool executing(Command& command) {
        bool value = false;
        command.executing().take(1).subscribeNext([&](bool executing) { value = executing; });
        return value;
    }
    // Until no command of `commands` runs and the loop has drawn what they left.
    void settle(std::initializer_list<Command*> commands) {
        runUntil([&] {
            for (Command* command : commands)
                if (executing(*command)) return false;
            return true;
        });
        RunLoop::main().runOnce();
    }

    // Taps the row of `section` on `list` and waits for the page it pushes; that page's view model.
    std::shared_ptr<KAVOViewModel> openRow(const std::shared_ptr<UIViewController>& list, int section) {
        EXPECT_TRUE(ScreenInspector::pickRow(NSIndexPath::indexPathForRow(0, section)));
        runUntil([&] { return navigation()->topViewController() != list; });
        auto top = std::dynamic_pointer_cast<KAVOViewController>(navigation()->topViewController());
        return top ? top->viewModel() : nullptr;
    }
    void comeBackTo(const std::shared_ptr<UIViewController>& list) {
        navigation()->popViewControllerAnimated(false);
        runUntil([&] { return navigation()->topViewController() == list; });
    }
};
