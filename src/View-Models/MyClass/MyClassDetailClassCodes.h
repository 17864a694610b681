#pragma once

#include <functional>
#include <memory>
#include <string>

// Asks the class server for every class of the signed-in student and hands each class's code to
// `add`, in reply order. An account without a student code asks nothing. A refusal shows the
// reply's message, a failed call "网络连接失败". The class detail and the favourites hand these
// codes to the test pages they open. Nothing happens once `owner` has gone.
void requestClassCodes(std::weak_ptr<const void> owner, std::function<void(const std::string& code)> add);
