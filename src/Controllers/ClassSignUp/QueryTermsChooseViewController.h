#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Controllers/BaseClass/KAVOViewController.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "View-Models/ClassSignUp/AddressAreaChooseViewModel.h"
#include "View-Models/ClassSignUp/QueryTermsChooseViewModel.h"
#include "Views/CustomWindow.h"
#include "Views/QueryTermsChooseView.h"

// The conditions of a catalogue search: quarter and grade on a bottom wheel, the campus from the
// campus picker, and the search, which is offered once a campus is chosen. Each visit is a new
// screen that loads the campuses and the student's classes again.
class QueryTermsChooseViewController : public KAVOViewController, public AddressAreaChooseProtocol {
public:
    static constexpr int kQuarterPicker = 0;
    static constexpr int kGradePicker = 1;
    static constexpr int kCampusPicker = 2;

    explicit QueryTermsChooseViewController(std::shared_ptr<QueryTermsChooseViewModel> viewModel);

    std::shared_ptr<QueryTermsChooseViewModel> viewModel() const {
        return std::static_pointer_cast<QueryTermsChooseViewModel>(KAVOViewController::viewModel());
    }

    void viewDidLoad() override;
    void bindViewModel() override;

    void popQueryTermsChooseView(const std::vector<std::string>& entries, const std::string& defaultSelected);
    void hideVideoClassNoPickerView();
    void selectedAddress(const std::string& name) override;

    std::shared_ptr<UIButton> timeButton;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UIButton> gradeButton;
    std::shared_ptr<UILabel> gradeLabel;
    std::shared_ptr<UIButton> campusButton;
    std::shared_ptr<UILabel> campusLabel;
    std::shared_ptr<UIButton> confirmButton;
    std::shared_ptr<CustomWindow> customWindow;
    std::shared_ptr<QueryTermsChooseView> pickerView;
    int currentSelectType = kQuarterPicker;

    std::string className() const override { return "QueryTermsChooseViewController"; }

private:
    std::shared_ptr<UILabel> addRow(CGFloat y, const std::string& caption, const std::string& value,
                                    std::shared_ptr<UIButton>& button);
    void openQuarters();
    void openGrades();
    void openCampuses();
    void pickerConfirmed();
    void search();
    void updateConfirm();
    std::weak_ptr<QueryTermsChooseViewController> weakSelf();
};
