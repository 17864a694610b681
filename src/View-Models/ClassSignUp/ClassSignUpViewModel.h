#pragma once

#include <memory>
#include <optional>
#include <string>

#include "View-Models/BaseClass/KAVOTableViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"

// The sign-up cart ("报班"): the classes the student means to enrol in, newest first, kept per
// user on the device. Classes come by code (typed or scanned) or as lists from the other
// enrolment screens; after each class stored or deleted the sign-up intent is reported. Made with
// the services object and no parameters. Each command runs one execution at a time.
//
//   cart->requestCommand->execute("C1701");   // looks the class up and adds it
//   cart->dataList.get();                      // the cart as class dictionaries
class ClassSignUpViewModel : public KAVOTableViewModel {
public:
    ClassSignUpViewModel(Creation creation, KAVOViewModelServicesPtr services, Value params);

    std::shared_ptr<QueryTermsChooseViewModel> queryTermsChooseViewModel;
    // The cart as class dictionaries; none until loaded or changed.
    Property<std::optional<Value::Array>> dataList;
    std::shared_ptr<Command> requestLocalDataCommand;
    // Input: a class code.
    std::shared_ptr<Command> requestCommand;
    // Input: an index path (indexPathValue); its section is the class's place in the cart.
    std::shared_ptr<Command> deleteRecordCommand;
    std::shared_ptr<Command> deleteAllRecordCommand;
    // Input: an array of class dictionaries.
    std::shared_ptr<Command> addRecordCommand;
    std::shared_ptr<Command> intentClassCommand;

    Signal<Value> requestLocalData();
    Signal<Value> requestClassInfo(const std::string& classCode, const std::string& schoolId);
    Signal<Value> deleteRecordAtIndexPath(const NSIndexPath& indexPath);
    Signal<Value> deleteAllRecord();
    Signal<Value> addRecordWithArray(const Value::Array& classes);
    Signal<Value> intentClass();
    // Stores one class, then reports the intent.
    void saveDateWithDictionary(const Value& classDictionary);
    // Sets "IsEdit" of every class: the rows show their delete buttons while it is 1.
    void setIsEditing(bool editing);

    std::string className() const override { return "ClassSignUpViewModel"; }

protected:
    void initialize() override;

private:
    std::string userId() const;
    std::weak_ptr<ClassSignUpViewModel> weakSelf();
};
