/*
 * Collects quarter, grade and campus and starts a class search with them. The visible labels hold
 * the choices: the picker and the campus page write to them, and search() reads them back. Quarter
 * and grade share one picker, with currentSelectType recording which label its answer belongs to,
 * while the campus is chosen on a pushed page that answers through selectedAddress().
 * bindViewModel() needs the buttons made in viewDidLoad().
 */
#include "Controllers/ClassSignUp/QueryTermsChooseViewController.h"

#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"

namespace {

constexpr const char* kNoCampus = "未选择";
constexpr double kPickerAnimation = 0.25;
constexpr CGFloat kTermRowHeight = 50;

}  // namespace

QueryTermsChooseViewController::QueryTermsChooseViewController(
    std::shared_ptr<QueryTermsChooseViewModel> viewModel)
    : KAVOViewController(viewModel) {
    // Two requests leave before the page's views are set up; bindViewModel() shows the loading
    // sign for the campus request alone.
    viewModel->requestCampusCommand->execute();
    viewModel->requestMyClassesCommand->execute();
}

std::weak_ptr<QueryTermsChooseViewController> QueryTermsChooseViewController::weakSelf() {
    return std::static_pointer_cast<QueryTermsChooseViewController>(shared_from_this());
}

// Adds a full-width button with a caption on the left and a right-aligned value, hands the button
// back through the reference and returns the value label, whose text later serves as the stored
// choice.
std::shared_ptr<UILabel> QueryTermsChooseViewController::addRow(CGFloat y, const std::string& caption,
                                                                const std::string& value,
                                                                std::shared_ptr<UIButton>& button) {
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    button = std::make_shared<UIButton>(CGRectMake(0, y, width, kTermRowHeight));
    button->setBackgroundColor(UIColor::whiteColor());
    auto captionLabel = std::make_shared<UILabel>(CGRectMake(15, 15, 80, 20));
    captionLabel->setText(caption);
    button->addSubview(captionLabel);
    auto valueLabel = std::make_shared<UILabel>(CGRectMake(100, 15, width - 130, 20));
    valueLabel->setText(value);
    valueLabel->setTextAlignment(NSTextAlignment::Right);
    button->addSubview(valueLabel);
    view()->addSubview(button);
    return valueLabel;
}

void QueryTermsChooseViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed(0.94, 0.94, 0.96, 1));
    const auto& model = *viewModel();
    // front() needs a non-empty array, so quarters and grades must be in the view model before the
    // view loads. Rows are 50 high and start 51 apart (74, 125, 176), which leaves a line of 1
    // between them.
    timeLabel = addRow(74, "报班季度", model.timeArray.front(), timeButton);
    gradeLabel = addRow(125, "年级", model.gradeArray.front(), gradeButton);
    campusLabel = addRow(176, "校区", kNoCampus, campusButton);
    CGFloat width = UIScreen::mainScreen().bounds().size.width;
    confirmButton = std::make_shared<UIButton>(CGRectMake(15, 256, width - 30, 44));
    confirmButton->setTitle("搜索班级", UIControlStateNormal);
    confirmButton->setBackgroundColor(UIColor::colorWithRGB255(89, 201, 173));
    confirmButton->layer().cornerRadius = 8;
    confirmButton->setClipsToBounds(true);
    view()->addSubview(confirmButton);
    // Runs last because it reads campusLabel and sets confirmButton. With the placeholder showing,
    // the button starts disabled.
    updateConfirm();
}

void QueryTermsChooseViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    auto weak = weakSelf();
    disposeBag.add(viewModel()->requestCampusCommand->executing().subscribeNext([weak](bool running) {
        auto self = weak.lock();
        if (!self) return;
        if (running) {
            KAVOHudUtils::shareInstance().toggleLoadingInView(self->view());
        } else {
            KAVOHudUtils::shareInstance().hideLoadingInView(self->view());
        }
    }));
    auto self = weak.lock();
    timeButton->addTarget(self, &QueryTermsChooseViewController::openQuarters, UIControlEventTouchUpInside);
    gradeButton->addTarget(self, &QueryTermsChooseViewController::openGrades, UIControlEventTouchUpInside);
    campusButton->addTarget(self, &QueryTermsChooseViewController::openCampuses, UIControlEventTouchUpInside);
    confirmButton->addTarget(self, &QueryTermsChooseViewController::search, UIControlEventTouchUpInside);
}

void QueryTermsChooseViewController::openQuarters() {
    currentSelectType = kQuarterPicker;
    popQueryTermsChooseView(viewModel()->timeArray, timeLabel->text());
}

void QueryTermsChooseViewController::openGrades() {
    currentSelectType = kGradePicker;
    popQueryTermsChooseView(viewModel()->gradeArray, gradeLabel->text());
}

void QueryTermsChooseViewController::popQueryTermsChooseView(const std::vector<std::string>& entries,
                                                             const std::string& defaultSelected) {
    // The picker is built on first use, below the screen's lower edge: on a screen 568 high it
    // starts at 568 and is 504 high. Later calls swap its entries, so the button actions are
    // attached once and not again at every opening.
    if (!pickerView) {
        CGRect screen = UIScreen::mainScreen().bounds();
        pickerView = QueryTermsChooseView::make(
            CGRectMake(0, screen.size.height, screen.size.width, screen.size.height - 64), entries);
        auto self = weakSelf().lock();
        pickerView->cancelButton->addTarget(self, &QueryTermsChooseViewController::hideVideoClassNoPickerView,
                                            UIControlEventTouchUpInside);
        pickerView->confirmButton->addTarget(self, &QueryTermsChooseViewController::pickerConfirmed,
                                             UIControlEventTouchUpInside);
    } else {
        pickerView->setDataSource(entries);
    }
    pickerView->setDefaultSelected(defaultSelected);
    if (!customWindow) customWindow = std::make_shared<CustomWindow>(pickerView);
    customWindow->showWithAnimationTime(kPickerAnimation);
}

void QueryTermsChooseViewController::hideVideoClassNoPickerView() {
    if (customWindow) customWindow->hideWithAnimationTime(kPickerAnimation);
}

void QueryTermsChooseViewController::pickerConfirmed() {
    // The picked text goes to the label of the kind opened last; the other label keeps its value.
    if (currentSelectType == kQuarterPicker) timeLabel->setText(pickerView->currentSelected);
    if (currentSelectType == kGradePicker) gradeLabel->setText(pickerView->currentSelected);
    hideVideoClassNoPickerView();
}

void QueryTermsChooseViewController::openCampuses() {
    currentSelectType = kCampusPicker;
    const auto& campuses = viewModel()->campusArray;
    if (campuses.empty()) {
        KAVOHudUtils::shareInstance().toggleMessage("无校区可选");
        return;
    }
    Value::Array names(campuses.begin(), campuses.end());
    auto picker = create<AddressAreaChooseViewModel>(viewModel()->services(), names);
    picker->delegate = std::static_pointer_cast<AddressAreaChooseProtocol>(weakSelf().lock());
    viewModel()->services()->pushViewModel(picker, true);
}

void QueryTermsChooseViewController::selectedAddress(const std::string& name) {
    campusLabel->setText(name);
    updateConfirm();
}

void QueryTermsChooseViewController::updateConfirm() {
    const std::string& campus = campusLabel->text();
    // The placeholder text doubles as the mark for no choice, so the row must start with this same
    // constant, as it does in viewDidLoad().
    confirmButton->setEnabled(!campus.empty() && campus != kNoCampus);
}

void QueryTermsChooseViewController::search() {
    auto model = viewModel();
    // Turns a label's text into its code. A text missing from the table gives an empty string, not
    // an error.
    auto code = [](const std::map<std::string, std::string>& table, const std::string& key) {
        auto found = table.find(key);
        return found == table.end() ? std::string() : found->second;
    };
    // Quarter and campus are translated by code(), while the grade goes in as the text shown.
    Value query = Value::Dictionary{{"time", code(model->timeDic, timeLabel->text())},
                                    {"grade", gradeLabel->text()},
                                    {"campus", code(model->campusDict, campusLabel->text())}};
    // The model and the query are captured by copy, so the block depends neither on this page
    // staying alive nor on what the labels say later.
    dispatchMain([model, query] {
        auto result = model->queryClassResultViewModel;
        // The parameters and myClassArray must be in place before the push, because
        // QueryClassResultViewController sends its request from its constructor and hands
        // myClassArray to its rows.
        result->queryParams = query;
        result->myClassArray = model->myClassArray;
        model->services()->pushViewModel(result, true);
    });
}
