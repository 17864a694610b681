/*
 * Lets the conversation screen build itself, then removes its input bar.
 */
#include "Controllers/Chat/SystemConversationViewController.h"

void SystemConversationViewController::viewDidLoad() {
    ChatConversationViewController::viewDidLoad();
    removeInputBar();
}
