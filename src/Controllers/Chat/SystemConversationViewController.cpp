#include "Controllers/Chat/SystemConversationViewController.h"

#include "Platform/UIKit/UIScreen.h"

void SystemConversationViewController::viewDidLoad() {
    ChatConversationViewController::viewDidLoad();
    removeInputBar();
    CGRect screen = UIScreen::mainScreen().bounds();
    conversationMessageTableView->setFrame(CGRectMake(0, 64, screen.size.width, screen.size.height - 64));
}
