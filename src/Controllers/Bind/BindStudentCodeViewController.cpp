/*
 * Runs the form that sends a student code and a student's name for binding. Edits flow one way:
 * followFields copies both texts into the view model, whose signals drive the status icons and the
 * bind button. bind then runs bindCommand, which is handed no arguments and relies on what was
 * copied. viewDidLoad makes the controls that bindViewModel wires, so it has to come first.
 */
#include "Controllers/Bind/BindStudentCodeViewController.h"

#include "Views/AccountFormStyle.h"

BindStudentCodeViewController::BindStudentCodeViewController(
    std::shared_ptr<BindStudentCodeViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void BindStudentCodeViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    auto self = std::static_pointer_cast<BindStudentCodeViewController>(shared_from_this());
    view()->setBackgroundColor(UIColor::whiteColor());
    auto codeRow = AccountFormStyle::addField(*view(), 90, AccountFormStyle::studentCodePlaceholder);
    auto nameRow = AccountFormStyle::addField(*view(), 140, AccountFormStyle::studentNamePlaceholder);
    studentCodeImageView = codeRow.icon;
    studentCodeTextView = codeRow.field;
    clearRightButton = codeRow.clearButton;
    // The idNumber members belong to the name row: this field carries the student-name
    // placeholder.
    idNumberImageView = nameRow.icon;
    idNumberTextView = nameRow.field;
    clearRightButtonR = nameRow.clearButton;
    clearRightButton->addTarget(self, &BindStudentCodeViewController::clearInput,
                                UIControlEventTouchUpInside);
    clearRightButtonR->addTarget(self, &BindStudentCodeViewController::clearInputR,
                                 UIControlEventTouchUpInside);

    bindButton = AccountFormStyle::addBindButton(*view(), 200);
    bindButton->addTarget(self, &BindStudentCodeViewController::bind, UIControlEventTouchUpInside);
    bindLabelBtn = std::make_shared<UIButton>(CGRectMake(20, 260, 280, 30), UIButtonType::Custom);
    bindLabelBtn->setTitle("如有疑问，请拨打" + HotlineCall::hotline(), UIControlStateNormal);
    bindLabelBtn->addTarget(self, &BindStudentCodeViewController::callPhone, UIControlEventTouchUpInside);
    view()->addSubview(bindLabelBtn);
}

void BindStudentCodeViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto model = viewModel();
    auto self = std::static_pointer_cast<BindStudentCodeViewController>(shared_from_this());
    std::weak_ptr<BindStudentCodeViewController> weak = self;
    // One handler serves both fields, so an edit in either sends both texts to the view model.
    for (const auto& field : {studentCodeTextView, idNumberTextView})
        field->addTarget(self, &BindStudentCodeViewController::followFields, AccountFormStyle::editingEvents);
    disposeBag.add(AccountFormStyle::showValidity(model->studentCodeSignal, studentCodeImageView));
    disposeBag.add(AccountFormStyle::showValidity(model->idNumberSignal, idNumberImageView));
    disposeBag.add(model->validBindSignal.subscribeNext([weak](bool valid) {
        if (auto screen = weak.lock()) screen->bindButton->setEnabled(valid);
    }));
    // Copies the starting texts once, so that the view model matches the fields before the first
    // edit.
    followFields();
}

void BindStudentCodeViewController::bind() {
    // The fields' last editing events come first, so that nothing enables the button again.
    studentCodeTextView->resignFirstResponder();
    idNumberTextView->resignFirstResponder();
    // Gives the title its colour for the disabled state that the next line enters.
    bindButton->setTitleColor(UIColor::whiteColor(), UIControlStateDisabled);
    // Disabled by hand so that a second tap cannot start another attempt; the button is enabled
    // again when validBindSignal next sends true.
    bindButton->setEnabled(false);
    viewModel()->bindCommand->execute();
}

void BindStudentCodeViewController::followFields() {
    viewModel()->studentCode.set(studentCodeTextView->text());
    viewModel()->idNumber.set(idNumberTextView->text());
}

void BindStudentCodeViewController::clearInput() {
    // Setting the text from code does not raise the editing events, so followFields is called by
    // hand here and in clearInputR. Without it the view model would keep the old text.
    studentCodeTextView->setText("");
    followFields();
}

void BindStudentCodeViewController::clearInputR() {
    idNumberTextView->setText("");
    followFields();
}
