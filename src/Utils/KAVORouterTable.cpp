/*
 * Holds the two tables the router searches and the templates that build their rows. Each row joins
 * class-name text, used for the lookup, with a function that makes a new screen on every call.
 * Rows are written through macros that take the text from the same class names as the template
 * arguments, so text and type agree. The compiler checks each pairing when the row is built, and
 * the maker checks the view model's actual type again when it runs.
 */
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
#include "Controllers/ClassSignUp/MyTeacherClassViewController.h"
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
#include "Controllers/MyClass/MyClassDetailViewController.h"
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
#include "Controllers/Testing/ExamReportViewController.h"
#include "Controllers/Testing/ExamViewController.h"
#include "Controllers/Testing/TestingViewController.h"
#include "Utils/KAVORouter.h"

namespace {

// The constraint makes a row whose screen does not satisfy `KAVOViewProtocol` for its view model a
// compile error rather than a failed lookup at run time.
template <class ViewModel, class Screen>
requires KAVOViewProtocol<Screen, ViewModel> KAVORouter::Route route(std::string viewModelClass,
                                                                     std::string screenClass) {
    // The braces fill `Route` in the order its fields are declared, so reordering the two strings
    // there would swap the names without a compile error. The lambda states its return type
    // because its null and screen returns have different types.
    return {std::move(viewModelClass), std::move(screenClass),
            [](const KAVOViewModelPtr& viewModel) -> std::shared_ptr<UIViewController> {
                // A subclass without a row of its own is not shown by its base's screen.
                if (!viewModel) return nullptr;
                // `typeid` has to see the object, not the `shared_ptr`; through a reference to a
                // polymorphic class it gives the type the object was created with.
                const auto& model = *viewModel;
                // The router finds a row by text alone, so this catches a class that reports
                // another's name. A subclass of `AboutViewModel` that inherited its `className()`
                // would find the About row, fail here and give null, which the router logs.
                if (typeid(model) != typeid(ViewModel)) return nullptr;
                // The exact type is established above, so the static cast needs no check of its
                // own. The screen receives a pointer sharing ownership of the caller's view model,
                // not a copy.
                return std::make_shared<Screen>(std::static_pointer_cast<ViewModel>(viewModel));
            }};
}

// Both constraints serve the maker below: it constructs the screen without arguments and returns
// it as a `UIViewController` pointer.
template <class Screen>
requires std::derived_from<Screen, UIViewController> && std::default_initializable<Screen>
    KAVORouter::PlainScreen plainScreen(std::string screenClass) {
    return {std::move(screenClass), [] { return std::make_shared<Screen>(); }};
}

// A row names each class once: the texts it is found by are the class names themselves.
#define KAVO_ROUTE(ViewModel, Screen) route<ViewModel, Screen>(#ViewModel, #Screen)
// `KAVO_PLAIN_SCREEN(ChatListViewController)` becomes
// `plainScreen<ChatListViewController>("ChatListViewController")`. The text is exactly what is
// written in the row, so renaming a screen class also changes the name `viewControllerNamed` must
// be given. For a route, the view model's `className()` must return the text written there,
// without any namespace the row does not spell out.
#define KAVO_PLAIN_SCREEN(Screen) plainScreen<Screen>(#Screen)

}  // namespace

// Each screen's view model, in the order the features were added.
const std::vector<KAVORouter::Route>& KAVORouter::routes() {
    // Built once, on the first call, and kept until the program ends, so the reference returned
    // stays valid and no other static object's initialisation order matters. Row order has no
    // effect on lookup as long as each view-model class appears once. Names do not always match
    // across a pair: `SearchViewModel` is shown by `SearchSubscribeViewController`, so a screen
    // cannot be derived from its view model's name. A new row needs the headers of both its
    // classes included above.
    static const std::vector<Route> table = {
        KAVO_ROUTE(LoginViewModel, LoginViewController),
        KAVO_ROUTE(HomePageViewModel, HomePageViewController),
        KAVO_ROUTE(KAVOWebViewModel, KAVOWebViewController),
        KAVO_ROUTE(GuidePageViewModel, GuidePageViewController),
        KAVO_ROUTE(MovieViewModel, MovieListViewController),
        KAVO_ROUTE(SearchViewModel, SearchSubscribeViewController),
        KAVO_ROUTE(DataViewModel, DataListViewController),
        KAVO_ROUTE(MovieDetailViewModel, MovieDetailViewController),
        KAVO_ROUTE(TestingViewModel, TestingViewController),
        KAVO_ROUTE(DiscussViewModel, DiscussViewController),
        KAVO_ROUTE(ClassSignUpViewModel, ClassSignUpViewController),
        KAVO_ROUTE(RegistViewModel, RegistViewController),
        KAVO_ROUTE(ResetPwdViewModel, ResetPwdViewController),
        KAVO_ROUTE(SettingsViewModel, SettingsViewController),
        KAVO_ROUTE(FAQViewModel, FAQViewController),
        KAVO_ROUTE(AboutViewModel, AboutViewController),
        KAVO_ROUTE(FeedbackViewModel, FeedbackViewController),
        KAVO_ROUTE(MyInfoViewModel, MyInfoViewController),
        KAVO_ROUTE(MyAppStoreViewModel, MyAppStoreViewController),
        KAVO_ROUTE(LeadBindViewModel, LeadBindViewController),
        KAVO_ROUTE(BindStudentCodeViewModel, BindStudentCodeViewController),
        KAVO_ROUTE(BindStudentCodeSuccessViewModel, BindStudentCodeSuccessViewController),
        KAVO_ROUTE(BindStudentCodeFailedViewModel, BindStudentCodeFailedViewController),
        KAVO_ROUTE(MySubscribeViewModel, MySubscribeViewController),
        KAVO_ROUTE(MyTeachersViewModel, MyTeachersViewController),
        KAVO_ROUTE(MyClassViewModel, MyClassViewController),
        KAVO_ROUTE(MyClassmatesViewModel, MyClassmatesViewController),
        KAVO_ROUTE(MyCollectionViewModel, MyCollectionViewController),
        KAVO_ROUTE(CalendarDetailViewModel, CalendarDetailViewController),
        KAVO_ROUTE(SubscribeDetailViewModel, SubscribeDetailViewController),
        KAVO_ROUTE(QueryTermsChooseViewModel, QueryTermsChooseViewController),
        KAVO_ROUTE(AddressAreaChooseViewModel, AddressAreaChooseViewController),
        KAVO_ROUTE(QueryClassResultViewModel, QueryClassResultViewController),
        KAVO_ROUTE(ClassListViewModel, ClassListViewController),
        KAVO_ROUTE(MyOrderCenterViewModel, MyOrderCenterViewController),
        KAVO_ROUTE(ScanCodeViewModel, ScanCodeViewController),
        KAVO_ROUTE(MyTeacherListViewModel, MyTeacherListViewController),
        KAVO_ROUTE(DataDetailViewModel, DataDetailViewController),
        KAVO_ROUTE(AudioViewModel, AudioViewController),
        KAVO_ROUTE(MyTeacherDetailViewModel, MyTeacherDetailViewController),
        KAVO_ROUTE(GraffitiBoardViewModel, GraffitiBoardViewController),
        KAVO_ROUTE(ClassRemindSendedViewModel, ClassRemindSendedViewController),
        KAVO_ROUTE(MyClassDetailViewModel, MyClassDetailViewController),
        KAVO_ROUTE(ExamViewModel, ExamViewController),
        KAVO_ROUTE(ExamReportViewModel, ExamReportViewController),
        KAVO_ROUTE(ChatRemindViewModel, ChatRemindViewController),
        KAVO_ROUTE(CommunicateViewModel, CommunicateViewController),
        KAVO_ROUTE(CommunicateDetailViewModel, CommunicateDetailViewController),
        KAVO_ROUTE(MyTeacherClassViewModel, MyTeacherClassViewController),
    };
    return table;
}

// The screens that need nothing but their class to be made.
const std::vector<KAVORouter::PlainScreen>& KAVORouter::plainScreens() {
    // These rows are searched by screen class, and none of the screens also appears in the route
    // table. The two lookups do not fall back on each other:
    // `viewControllerNamed("LoginViewController")` finds nothing here, although that screen has a
    // route. A screen whose constructor requires a view model does not meet the constraint of
    // `plainScreen` and belongs in the table above.
    static const std::vector<PlainScreen> table = {
        KAVO_PLAIN_SCREEN(KAVOSuperViewController),
        KAVO_PLAIN_SCREEN(SystemConversationViewController),
        KAVO_PLAIN_SCREEN(ChatListViewController),
        KAVO_PLAIN_SCREEN(PrivateConversationViewController),
        KAVO_PLAIN_SCREEN(ChatGroupViewController),
        KAVO_PLAIN_SCREEN(ChatSystemViewController),
        KAVO_PLAIN_SCREEN(ChatGroupSettingViewController),
        KAVO_PLAIN_SCREEN(ShowGroupMemberViewController),
        KAVO_PLAIN_SCREEN(PrivateSettingViewController),
        KAVO_PLAIN_SCREEN(LocationPickerViewController),
    };
    return table;
}
