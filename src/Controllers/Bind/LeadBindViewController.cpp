/*
 * Runs the binding page with its own cancel, title and skip row in place of the navigation bar.
 * followFields copies the fields into the view model, whose signals set the status icons and the
 * bind button, and bind runs the command on those values. Cancel and skip share one handler that
 * leaves the decision to the view model. viewDidLoad must run before bindViewModel, which uses the
 * controls made there.
 */
#include "Controllers/Bind/LeadBindViewController.h"

#include "Platform/UIKit/UINavigationController.h"
#include "Views/AccountFormStyle.h"

LeadBindViewController::LeadBindViewController(std::shared_ptr<LeadBindViewModel> viewModel)
    : KAVOViewController(std::move(viewModel)) {}

void LeadBindViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    // Hidden without animation, since the page draws its own top row where the bar would be.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    auto self = std::static_pointer_cast<LeadBindViewController>(shared_from_this());
    view()->setBackgroundColor(UIColor::whiteColor());
    cancelButton = std::make_shared<UIButton>(CGRectMake(10, 25, 60, 30), UIButtonType::Custom);
    cancelButton->setTitle("取消", UIControlStateNormal);
    // From 250 and 60 wide, skip ends at 310, which on a view 320 wide leaves the same 10 points
    // as cancel has on the left.
    skipButton = std::make_shared<UIButton>(CGRectMake(250, 25, 60, 30), UIButtonType::Custom);
    skipButton->setTitle("跳过", UIControlStateNormal);
    for (const auto& button : {cancelButton, skipButton}) {
        button->addTarget(self, &LeadBindViewController::leave, UIControlEventTouchUpInside);
        view()->addSubview(button);
    }
    // Fills the space between the two buttons, from 70 where cancel ends to 250 where skip begins.
    auto title = std::make_shared<UILabel>(CGRectMake(70, 25, 180, 30));
    // The title is read once here, so a later change of it in the view model does not reach the
    // label.
    title->setText(viewModel()->title.get());
    title->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(title);

    auto name = AccountFormStyle::addField(*view(), 90, AccountFormStyle::studentNamePlaceholder);
    auto code = AccountFormStyle::addField(*view(), 140, AccountFormStyle::studentCodePlaceholder);
    studentNameImageView = name.icon;
    studentNameTextField = name.field;
    studentCodeImageView = code.icon;
    studentCodeTextField = code.field;
    // The name row comes first on this page, so clearInput empties the name and clearInputR the
    // student code.
    name.clearButton->addTarget(self, &LeadBindViewController::clearInput, UIControlEventTouchUpInside);
    code.clearButton->addTarget(self, &LeadBindViewController::clearInputR, UIControlEventTouchUpInside);
    bindButton = AccountFormStyle::addBindButton(*view(), 200);
    bindButton->addTarget(self, &LeadBindViewController::bind, UIControlEventTouchUpInside);
}

void LeadBindViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto model = viewModel();
    auto self = std::static_pointer_cast<LeadBindViewController>(shared_from_this());
    std::weak_ptr<LeadBindViewController> weak = self;
    for (const auto& field : {studentNameTextField, studentCodeTextField})
        field->addTarget(self, &LeadBindViewController::followFields, AccountFormStyle::editingEvents);
    disposeBag.add(AccountFormStyle::showValidity(model->studentNameSignal, studentNameImageView));
    disposeBag.add(AccountFormStyle::showValidity(model->studentCodeSignal, studentCodeImageView));
    disposeBag.add(model->validBindSignal.subscribeNext([weak](bool valid) {
        if (auto screen = weak.lock()) screen->bindButton->setEnabled(valid);
    }));
    // Covers the page while bindCommand runs, which is why bind does not disable the button
    // itself.
    disposeBag.add(AccountFormStyle::coverWhileExecuting(*model->bindCommand, view()));
    // Sends the starting texts, so the validity signals have the fields' real content before the
    // first edit.
    followFields();
}

void LeadBindViewController::followFields() {
    // Only the name is trimmed; the student code goes on as typed.
    viewModel()->studentName.set(AccountFormStyle::trimmedBlank(studentNameTextField->text()));
    viewModel()->studentCode.set(studentCodeTextField->text());
}

void LeadBindViewController::clearInput() {
    // A text set from code raises no editing event, so the view model has to be told by hand.
    studentNameTextField->setText("");
    followFields();
}

void LeadBindViewController::clearInputR() {
    studentCodeTextField->setText("");
    followFields();
}

void LeadBindViewController::bind() {
    // Both fields give up the focus first, so that their last editing events reach followFields
    // before the command runs.
    studentNameTextField->resignFirstResponder();
    studentCodeTextField->resignFirstResponder();
    viewModel()->bindCommand->execute();
}

void LeadBindViewController::leave() {
    viewModel()->leave();
}
