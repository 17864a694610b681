#pragma once

#include <functional>
#include <memory>
#include <string>

// Whether a refusal or a failed call of the class list is shown to the person or only logged.
enum class ClassCodeTrouble { Shown, Logged };

// Asks the class server for every class of the signed-in student and hands each class's code to
// `add`, in reply order. An account without a student code asks nothing. A refusal reports the
// reply's message, a failed call "网络连接失败", as `trouble` says. The lists hand these codes to
// the test pages they open. Nothing happens once `owner` has gone.
void requestClassCodes(std::weak_ptr<const void> owner, ClassCodeTrouble trouble,
                       std::function<void(const std::string& code)> add);
