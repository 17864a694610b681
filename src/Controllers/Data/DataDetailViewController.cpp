/*
 * Shows one document in a web view above a bar of comment, collect and praise buttons. viewDidLoad
 * picks the source: a usable kept copy, or else the document's address, in which case a finished
 * load starts a download that leaves a copy for the next opening. The counters live in the view
 * model's interactiveModel: viewWillAppear puts them on the buttons, and collectAction and
 * clickAction ask for the opposite of the present state and hand the reply to
 * applyItemActionReply. Callbacks that need the screen hold it weakly, so a late one does nothing.
 */
#include "Controllers/Data/DataDetailViewController.h"

#include <filesystem>

#include "Categories/Network/KAVOEngine.h"
#include "Controllers/BaseClass/ItemActionBar.h"
#include "Controllers/BaseClass/ItemActionReply.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/KeptFile.h"
#include "Platform/Graphics/CGImageSource.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/KAVOHudUtils.h"

namespace {

// Where kept copies are written: off the main loop, one at a time, and awaited as the app's work,
// so that a copy is whole before the app ends.
DispatchQueue& keptCopyWriting() {
    static DispatchQueue queue("kavo.kept-copies");
    return queue;
}

}  // namespace

// The pointer is copied into the base, not moved, because the body still uses the parameter. The
// read request goes out on construction, before any view is loaded.
DataDetailViewController::DataDetailViewController(std::shared_ptr<DataDetailViewModel> viewModel)
    : KAVOViewController(viewModel) {
    viewModel->requestResourceReadCommand->execute(Value());
}

void DataDetailViewController::viewDidLoad() {
    KAVOViewController::viewDidLoad();
    dataWebView = std::make_shared<UIWebView>();
    dataWebView->setScalesPageToFit(true);
    dataWebView->setBackgroundColor(UIColor::clearColor());
    dataWebView->setDelegate(std::dynamic_pointer_cast<UIWebViewDelegate>(shared_from_this()));
    view()->addSubview(dataWebView);

    commentBtn = std::make_shared<HorizontalImageButton>();
    collectBtn = std::make_shared<HorizontalImageButton>();
    clickBtn = std::make_shared<HorizontalImageButton>();
    // Gives the views their first frames from the present bounds; viewDidLayoutSubviews repeats
    // this whenever the bounds settle or change.
    layOutPage();
    std::weak_ptr<DataDetailViewController> weak =
        std::static_pointer_cast<DataDetailViewController>(shared_from_this());
    // Turns a member function into a button handler. The controller owns the buttons and they own
    // their handlers, so a strong pointer in the handler would close a cycle and keep the screen
    // alive.
    auto act = [weak](void (DataDetailViewController::*action)()) {
        return [weak, action](const std::shared_ptr<UIControl>&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    commentBtn->addTarget(nullptr, act(&DataDetailViewController::commentAction),
                          UIControlEventTouchUpInside);
    collectBtn->addTarget(nullptr, act(&DataDetailViewController::collectAction),
                          UIControlEventTouchUpInside);
    clickBtn->addTarget(nullptr, act(&DataDetailViewController::clickAction), UIControlEventTouchUpInside);
    for (const auto& button : {commentBtn, collectBtn, clickBtn}) view()->addSubview(button);

    navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>(UIImage::imageNamed("share"), UIBarButtonItemStyle::Plain, nullptr,
                                          [weak](const std::shared_ptr<UIBarButtonItem>&) {
                                              if (auto self = weak.lock()) self->shareAction();
                                          }));

    auto model = detailViewModel();
    auto copy = model->localCopyPath();
    // Only whether the copy opens as the web view reads it, which reads it itself. Anything else in
    // its place, or a copy past what the app keeps, is moved aside first, so that the document is
    // shown from its address and downloaded again.
    hasCache = copy && checkKeptFile(*copy) == KeptFileState::Kept;
    // The choice made here also steers webViewDidFinishLoad: a page loaded from the kept file is
    // not downloaded again.
    dataWebView->loadRequest(URLRequest(hasCache ? "file://" + copy->string() : model->resourceUrl));
}

void DataDetailViewController::viewDidLayoutSubviews() {
    KAVOViewController::viewDidLayoutSubviews();
    // Layout can run before viewDidLoad has made the views, and layOutPage dereferences them
    // unchecked. commentBtn stands for all four, the web view included.
    if (commentBtn) layOutPage();
}

void DataDetailViewController::layOutPage() {
    CGRect bounds = view()->bounds();
    dataWebView->setFrame(CGRectMake(0, 0, bounds.size.width, bounds.size.height - ItemActionBar::kHeight));
    ItemActionBar::layOut(bounds, *commentBtn, *collectBtn, *clickBtn);
}

// Needs the buttons from viewDidLoad, as it uses them without a check. It sets only their look;
// the amounts follow in viewWillAppear.
void DataDetailViewController::bindViewModel() {
    KAVOViewController::bindViewModel();
    commentBtn->setStyle(0);
    commentBtn->setType(HorizontalImageButton::Comment);
    collectBtn->setStyle(0);
    collectBtn->setType(HorizontalImageButton::Favourite);
    clickBtn->setStyle(0);
    clickBtn->setType(HorizontalImageButton::Praise);
}

void DataDetailViewController::viewWillAppear(bool animated) {
    KAVOViewController::viewWillAppear(animated);
    // Read on each appearance, so changes made to the model while another screen was in front show
    // on return. A missing count shows as 0 and a missing flag as not selected.
    const ViewInteractiveModel& counters = *detailViewModel()->interactiveModel;
    commentBtn->setAmount(static_cast<uint64_t>(counters.commentCount.value_or(0)));
    collectBtn->setIsSelect(counters.hasStored.value_or(0) != 0);
    collectBtn->setAmount(static_cast<uint64_t>(counters.collectCount.value_or(0)));
    clickBtn->setIsSelect(counters.hasPraised.value_or(0) != 0);
    clickBtn->setAmount(static_cast<uint64_t>(counters.praisedCount.value_or(0)));
}

void DataDetailViewController::webViewDidStartLoad(UIWebView&) {
    KAVOHudUtils::shareInstance().toggleLoadingInView(view());
}

void DataDetailViewController::webViewDidFinishLoad(UIWebView&) {
    KAVOHudUtils::shareInstance().hideLoadingInView(view());
    // The copy comes from a second request to the same address, made only after the page has
    // loaded; a failed load starts none.
    if (!hasCache) downloadCopy();
}

void DataDetailViewController::webViewDidFailLoadWithError(UIWebView&, const std::string&) {
    KAVOHudUtils::shareInstance().hideLoadingInView(view());
}

// Only a whole successful body becomes the copy: an error page kept as the document would be
// shown for good. It is kept with the type its reply gave, so that the next opening shows it as
// what it is. The write happens off the main loop.
void DataDetailViewController::downloadCopy() {
    auto copy = detailViewModel()->localCopyPath();
    // Without a path there is nowhere to keep a copy, so no request is made.
    if (!copy) return;
    HttpRequest request;
    request.url = detailViewModel()->resourceUrl;
    request.timeout = KAVOEngine::shareManager().timeoutInterval();
    // The handler takes the path by value and holds no pointer to the controller, so the copy can
    // still be written after the screen has been left.
    KAVOEngine::shareManager().dataTaskWithRequest(std::move(request), [path = *copy](HttpResponse reply) {
        // A transport error, a 404 page, or a 204 without a body ends here and nothing is written.
        if (reply.error || reply.status < 200 || reply.status > 299 || reply.body.empty()) return;
        // The reply belongs to this handler, so its body and type are moved to the queue and a
        // large document is not duplicated in memory.
        keptCopyWriting().async([path, body = std::move(reply.body), type = std::move(reply.contentType)] {
            (void)writeKeptFile(path, body, type);
        });
    });
}

void DataDetailViewController::commentAction() {
    auto model = detailViewModel();
    model->commentCommand->execute(Value::Dictionary{{"dataListModel", model->listData},
                                                     {"interactiveModel", Value(model->interactiveModel)}});
}

void DataDetailViewController::collectAction() {
    auto model = detailViewModel();
    // Disabled before the request goes out, so a second tap cannot send the same change again
    // while the first is unanswered.
    collectBtn->setEnabled(false);
    auto& request = *model->collectRequestModel;
    request.code = model->classCode;
    request.from = model->attribute;
    request.fileId = model->resourceId ? std::to_string(*model->resourceId) : "";
    request.fileType = "1";
    // Asks for the opposite of the present state: a stored item sends 0, and one that is not
    // stored, or whose state is unknown, sends 1.
    request.method = model->interactiveModel->hasStored.value_or(0) != 0 ? 0 : 1;
    std::weak_ptr<DataDetailViewController> weak =
        std::static_pointer_cast<DataDetailViewController>(shared_from_this());
    // The reply may come after the screen has closed and is then dropped. Otherwise the helper
    // gets the button together with the flags and counts of both the view model and
    // interactiveModel, the latter being what viewWillAppear reads.
    model->collectCommand->execute(model->collectRequestModel).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        auto m = self->detailViewModel();
        applyItemActionReply(reply, "collect", *self->collectBtn, m->hasStored,
                             m->interactiveModel->hasStored, m->collectAmount,
                             m->interactiveModel->collectCount);
    });
}

void DataDetailViewController::clickAction() {
    auto model = detailViewModel();
    clickBtn->setEnabled(false);
    // The request model is one object reused for every tap, so each field is filled in again
    // before it is sent.
    auto& request = *model->praiseRequestModel;
    request.sourceid = model->resourceId ? std::to_string(*model->resourceId) : "";
    request.sourcefiletype = "1";
    // An empty attribute is sent as "subscription" here, whereas collectAction passes it on as it
    // is.
    request.attribute = model->attribute.empty() ? "subscription" : model->attribute;
    // The same flip as for collecting: praised sends 0, not praised or unknown sends 1.
    request.method = model->interactiveModel->hasPraised.value_or(0) != 0 ? 0 : 1;
    std::weak_ptr<DataDetailViewController> weak =
        std::static_pointer_cast<DataDetailViewController>(shared_from_this());
    model->clickCommand->execute(model->praiseRequestModel).subscribeNext([weak](const Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        auto m = self->detailViewModel();
        applyItemActionReply(reply, "praise", *self->clickBtn, m->hasPraised, m->interactiveModel->hasPraised,
                             m->clickAmount, m->interactiveModel->praisedCount);
    });
}

void DataDetailViewController::shareAction() {
    // The share view is built on the first tap and kept; later taps only show or hide it, so it
    // keeps the values and size it was given then.
    if (shareView) {
        shareView->setHidden(!shareView->isHidden());
        return;
    }
    auto model = detailViewModel();
    shareView = std::make_shared<ShareView>(view()->bounds(), ShareView::Document);
    shareView->resourceId = model->resourceId ? std::to_string(*model->resourceId) : "";
    shareView->resourceExtension = model->resourceExtension;
    shareView->title = model->title.get();
    shareView->resourceUrl = model->resourceUrl;
    shareView->itemClassName = model->itemClassName;
    shareView->resourcePreviewUrl = model->resourcePreviewUrl;
    if (auto copy = model->localCopyPath()) {
        // Only a copy that opens as an image gives the share view a picture. The count is checked
        // first because image 0 does not exist in an empty source.
        if (auto source = CGImageSource::createWithURL(*copy); source && source->count() > 0)
            shareView->resourceImage = UIImage::imageWithCGImage(source->createImageAtIndex(0));
    }
    view()->addSubview(shareView);
}
