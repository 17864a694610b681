#pragma once

#include "View-Models/BaseClass/KAVOViewModel.h"

// Who ended the session.
enum class SignOutCause {
    // 退出登录 in the settings: the stored password goes too.
    person,
    // The chat service refused the token or signed the account in elsewhere: the password stays,
    // so that the sign-in screen can offer it.
    chatService,
};

// Ends the session on this device, the one way every sign-out takes: the access and chat tokens go
// (and the password, when the person signs out), the chat client signs out, everything the app
// held in memory for the account goes with its AccountSession, a new sign-in screen becomes the
// root (when `services` is given), the snapshots of a drawing board the session left open are
// deleted and the readers of the current account are told. The login name, the user id and the
// stored rows stay. Returns the sign-in screen's view model. Main thread.
KAVOViewModelPtr signOut(const KAVOViewModelServicesPtr& services, SignOutCause cause);
