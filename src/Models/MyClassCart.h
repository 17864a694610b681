#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Models/MyClassInfoModel.h"
#include "Platform/Foundation/Value.h"

// The sign-up cart kept on the device: one MyClassRecord per class and user. Changes run as
// background saves whose completion comes back on the main loop; reads use the main context.
//
//   MyClassCart::insert(MyClassInfoModel::modelWithDictionary(classDictionary), [] { report(); });
//   MyClassCart::intentCodes(userId);   // ",C1701,C1702,"
namespace MyClassCart {

using Completion = std::function<void()>;

// The user's classes as cart row dictionaries (13 keys, defaults for empty attributes), in the
// store's order.
Value::Array load(const std::string& userId);
// Adds one row for the offer; it tests nothing for duplicates.
void insert(std::shared_ptr<const MyClassInfoModel> offer, Completion completion);
// In one save, adds a row for each offer whose code the user's cart did not hold before and
// that no earlier offer of the list brought.
void insertMissing(std::vector<std::shared_ptr<const MyClassInfoModel>> offers, const std::string& userId,
                   Completion completion);
// Removes every row of that class in the user's cart.
void deleteClass(const std::string& classCode, const std::string& userId, Completion completion);
void deleteAll(const std::string& userId, Completion completion);
// The codes the intent report sends: a comma before every code and one after the last; empty
// for an empty cart.
std::string intentCodes(const std::string& userId);
// Tells the IM/class server the classes of the user's cart as it is stored now; an empty cart
// sends nothing.
void reportIntent(const std::string& userId, const std::string& studentCode);

}  // namespace MyClassCart
