#include <concepts>
#include <typeinfo>

#include "Controllers/BaseClass/KAVOSuperViewController.h"
#include "Controllers/BaseClass/KAVOViewController.h"
#include "Controllers/BaseClass/KAVOWebViewController.h"
#include "Controllers/Bind/BindStudentCodeResultViewControllers.h"
#include "Controllers/Bind/BindStudentCodeViewController.h"
#include "Controllers/Bind/LeadBindViewController.h"
#include "Controllers/Calendar/CalendarDetailViewController.h"
#include "Controllers/Chat/ChatGroupSettingViewController.h"
#include "Controllers/Chat/ChatGroupViewController.h"
#include "Controllers/Chat/ChatListViewController.h"
#include "Controllers/Chat/ChatRemindViewController.h"
#include "Controllers/Chat/ChatSystemViewController.h"
#include "Controllers/Chat/CommunicateDetailViewController.h"
#include "Controllers/Chat/CommunicateViewController.h"
#include "Controllers/Chat/PrivateChatScreens.h"
#include "Controllers/Chat/PrivateConversationViewController.h"
#include "Controllers/Chat/ShowGroupMemberViewController.h"
#include "Controllers/Chat/SystemConversationViewController.h"
#include "Controllers/ClassSignUp/AddressAreaChooseViewController.h"
#include "Controllers/ClassSignUp/ClassListViewController.h"
#include "Controllers/ClassSignUp/ClassRemindSendedViewController.h"
#include "Controllers/ClassSignUp/ClassSignUpViewController.h"
#include "Controllers/ClassSignUp/MyOrderCenterViewController.h"
#include "Controllers/ClassSignUp/MyTeacherListViewController.h"
#include "Controllers/ClassSignUp/QueryClassResultViewController.h"
#include "Controllers/ClassSignUp/QueryTermsChooseViewController.h"
#include "Controllers/ClassSignUp/ScanCodeViewController.h"
#include "Controllers/Data/DataDetailViewController.h"
#include "Controllers/Data/DataListViewController.h"
#include "Controllers/Discuss/DiscussViewController.h"
#include "Controllers/FAQ/BundlePageViewControllers.h"
#include "Controllers/Feedback/FeedbackViewController.h"
#include "Controllers/GraffitiBoard/GraffitiBoardViewController.h"
#include "Controllers/GuidePage/GuidePageViewController.h"
#include "Controllers/HomePage/HomePageViewController.h"
#include "Controllers/Login/LoginViewController.h"
#include "Controllers/Movie/AudioViewController.h"
#include "Controllers/Movie/MovieDetailViewController.h"
#include "Controllers/Movie/MovieListViewController.h"
#include "Controllers/MyAppStore/MyAppStoreViewController.h"
#include "Controllers/MyClass/MyClassViewController.h"
#include "Controllers/MyClassmates/MyClassmatesViewController.h"
#include "Controllers/MyCollection/MyCollectionViewController.h"
#include "Controllers/MyInfo/MyInfoViewController.h"
#include "Controllers/MyTeachers/MyTeacherDetailViewController.h"
#include "Controllers/MyTeachers/MyTeachersViewController.h"
#include "Controllers/Regist/RegistViewController.h"
#include "Controllers/ResetPwd/ResetPwdViewController.h"
#include "Controllers/Settings/SettingsViewController.h"
#include "Controllers/Subscribe/MySubscribeViewController.h"
#include "Controllers/Subscribe/SearchSubscribeViewController.h"
#include "Controllers/Subscribe/SubscribeDetailViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Utils/KAVORouter.h"

namespace {

template <class ViewModel, class Screen>
requires KAVOViewProtocol<Screen, ViewModel> KAVORouter::Route route(std::string viewModelClass,
                                                                     std::string screenClass) {
    return {std::move(viewModelClass), std::move(screenClass),
            [](const KAVOViewModelPtr& viewModel) -> std::shared_ptr<UIViewController> {
                // A subclass without a row of its own is not shown by its base's screen.
                if (!viewModel || typeid(*viewModel) != typeid(ViewModel)) return nullptr;
                return std::make_shared<Screen>(std::static_pointer_cast<ViewModel>(viewModel));
            }};
}

template <class Screen>
requires std::derived_from<Screen, UIViewController> && std::default_initializable<Screen>
    KAVORouter::PlainScreen plainScreen(std::string screenClass) {
    return {std::move(screenClass), [] { return std::make_shared<Screen>(); }};
}

}  // namespace

// Each screen's view model, in the order the features were added.
const std::vector<KAVORouter::Route>& KAVORouter::routes() {
    static const std::vector<Route> table = {
        route<LoginViewModel, LoginViewController>("LoginViewModel", "LoginViewController"),
        route<HomePageViewModel, HomePageViewController>("HomePageViewModel", "HomePageViewController"),
        route<KAVOWebViewModel, KAVOWebViewController>("KAVOWebViewModel", "KAVOWebViewController"),
        route<GuidePageViewModel, GuidePageViewController>("GuidePageViewModel", "GuidePageViewController"),
        route<MovieViewModel, MovieListViewController>("MovieViewModel", "MovieListViewController"),
        route<SearchViewModel, SearchSubscribeViewController>("SearchViewModel",
                                                              "SearchSubscribeViewController"),
        route<DataViewModel, DataListViewController>("DataViewModel", "DataListViewController"),
        route<MovieDetailViewModel, MovieDetailViewController>("MovieDetailViewModel",
                                                               "MovieDetailViewController"),
        route<TestingViewModel, TestingViewController>("TestingViewModel", "TestingViewController"),
        route<DiscussViewModel, DiscussViewController>("DiscussViewModel", "DiscussViewController"),
        route<ClassSignUpViewModel, ClassSignUpViewController>("ClassSignUpViewModel",
                                                               "ClassSignUpViewController"),
        route<RegistViewModel, RegistViewController>("RegistViewModel", "RegistViewController"),
        route<ResetPwdViewModel, ResetPwdViewController>("ResetPwdViewModel", "ResetPwdViewController"),
        route<SettingsViewModel, SettingsViewController>("SettingsViewModel", "SettingsViewController"),
        route<FAQViewModel, FAQViewController>("FAQViewModel", "FAQViewController"),
        route<AboutViewModel, AboutViewController>("AboutViewModel", "AboutViewController"),
        route<FeedbackViewModel, FeedbackViewController>("FeedbackViewModel", "FeedbackViewController"),
        route<MyInfoViewModel, MyInfoViewController>("MyInfoViewModel", "MyInfoViewController"),
        route<MyAppStoreViewModel, MyAppStoreViewController>("MyAppStoreViewModel",
                                                             "MyAppStoreViewController"),
        route<LeadBindViewModel, LeadBindViewController>("LeadBindViewModel", "LeadBindViewController"),
        route<BindStudentCodeViewModel, BindStudentCodeViewController>("BindStudentCodeViewModel",
                                                                       "BindStudentCodeViewController"),
        route<BindStudentCodeSuccessViewModel, BindStudentCodeSuccessViewController>(
            "BindStudentCodeSuccessViewModel", "BindStudentCodeSuccessViewController"),
        route<BindStudentCodeFailedViewModel, BindStudentCodeFailedViewController>(
            "BindStudentCodeFailedViewModel", "BindStudentCodeFailedViewController"),
        route<MySubscribeViewModel, MySubscribeViewController>("MySubscribeViewModel",
                                                               "MySubscribeViewController"),
        route<MyTeachersViewModel, MyTeachersViewController>("MyTeachersViewModel",
                                                             "MyTeachersViewController"),
        route<MyClassViewModel, MyClassViewController>("MyClassViewModel", "MyClassViewController"),
        route<MyClassmatesViewModel, MyClassmatesViewController>("MyClassmatesViewModel",
                                                                 "MyClassmatesViewController"),
        route<MyCollectionViewModel, MyCollectionViewController>("MyCollectionViewModel",
                                                                 "MyCollectionViewController"),
        route<CalendarDetailViewModel, CalendarDetailViewController>("CalendarDetailViewModel",
                                                                     "CalendarDetailViewController"),
        route<SubscribeDetailViewModel, SubscribeDetailViewController>("SubscribeDetailViewModel",
                                                                       "SubscribeDetailViewController"),
        route<QueryTermsChooseViewModel, QueryTermsChooseViewController>("QueryTermsChooseViewModel",
                                                                         "QueryTermsChooseViewController"),
        route<AddressAreaChooseViewModel, AddressAreaChooseViewController>("AddressAreaChooseViewModel",
                                                                           "AddressAreaChooseViewController"),
        route<QueryClassResultViewModel, QueryClassResultViewController>("QueryClassResultViewModel",
                                                                         "QueryClassResultViewController"),
        route<ClassListViewModel, ClassListViewController>("ClassListViewModel", "ClassListViewController"),
        route<MyOrderCenterViewModel, MyOrderCenterViewController>("MyOrderCenterViewModel",
                                                                   "MyOrderCenterViewController"),
        route<ScanCodeViewModel, ScanCodeViewController>("ScanCodeViewModel", "ScanCodeViewController"),
        route<MyTeacherListViewModel, MyTeacherListViewController>("MyTeacherListViewModel",
                                                                   "MyTeacherListViewController"),
        route<DataDetailViewModel, DataDetailViewController>("DataDetailViewModel",
                                                             "DataDetailViewController"),
        route<AudioViewModel, AudioViewController>("AudioViewModel", "AudioViewController"),
        route<MyTeacherDetailViewModel, MyTeacherDetailViewController>("MyTeacherDetailViewModel",
                                                                       "MyTeacherDetailViewController"),
        route<GraffitiBoardViewModel, GraffitiBoardViewController>("GraffitiBoardViewModel",
                                                                   "GraffitiBoardViewController"),
        route<ClassRemindSendedViewModel, ClassRemindSendedViewController>("ClassRemindSendedViewModel",
                                                                           "ClassRemindSendedViewController"),
        route<ChatRemindViewModel, ChatRemindViewController>("ChatRemindViewModel",
                                                             "ChatRemindViewController"),
        route<CommunicateViewModel, CommunicateViewController>("CommunicateViewModel",
                                                               "CommunicateViewController"),
        route<CommunicateDetailViewModel, CommunicateDetailViewController>("CommunicateDetailViewModel",
                                                                           "CommunicateDetailViewController"),
    };
    return table;
}

// The screens that need nothing but their class to be made.
const std::vector<KAVORouter::PlainScreen>& KAVORouter::plainScreens() {
    static const std::vector<PlainScreen> table = {
        plainScreen<KAVOSuperViewController>("KAVOSuperViewController"),
        plainScreen<SystemConversationViewController>("SystemConversationViewController"),
        plainScreen<ChatListViewController>("ChatListViewController"),
        plainScreen<PrivateConversationViewController>("PrivateConversationViewController"),
        plainScreen<ChatGroupViewController>("ChatGroupViewController"),
        plainScreen<ChatSystemViewController>("ChatSystemViewController"),
        plainScreen<ChatGroupSettingViewController>("ChatGroupSettingViewController"),
        plainScreen<ShowGroupMemberViewController>("ShowGroupMemberViewController"),
        plainScreen<PrivateSettingViewController>("PrivateSettingViewController"),
        plainScreen<LocationPickerViewController>("LocationPickerViewController"),
    };
    return table;
}
