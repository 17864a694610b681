#pragma once

#include <vector>

#include "Platform/Chat/ChatTypes.h"
#include "Platform/UIKit/UIViewController.h"

// The list of the user's conversations ("学习沟通") of the kinds it is made to display.
class ChatListViewController : public UIViewController {
public:
    ChatListViewController(std::vector<ChatConversationType> displayConversationTypes,
                           std::vector<ChatConversationType> collectionConversationTypes)
        : displayConversationTypes(std::move(displayConversationTypes)),
          collectionConversationTypes(std::move(collectionConversationTypes)) {
        setTitle("学习沟通");
    }

    const std::vector<ChatConversationType> displayConversationTypes;
    // Kinds shown folded into one row each.
    const std::vector<ChatConversationType> collectionConversationTypes;

    std::string className() const override { return "ChatListViewController"; }
};
