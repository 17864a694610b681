#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/ImageLoadCompletion.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIView.h"

// Shows a picture: its image, or the highlighted image while highlighted, or the frames of an
// animation while it runs. It also loads pictures from URLs, and shows what a look-up finds (a
// person's portrait, whose address is asked for first). Each request to show something (a picture,
// an address, a look-up, nothing) ends every request before it, whoever made it: an answer to an
// ended request (a loaded picture, a look-up's address or picture) is dropped, so a reused row
// never shows the picture of the person or row it showed before, and no caller needs a check of
// its own. setImageWithURL shows the placeholder at once and asks the process-wide image loader;
// the loaded picture replaces the placeholder on the main loop and is known by its URL
// (UIImage::imageLoadedFrom), wherever it is shown. The loader is asked for no more than the view
// shows: the picture's longest side at most the view's longest side in the screen's pixels (the
// screen's own when the view has no size yet), so a huge picture costs what its size on the screen
// needs. What reads a picture's pixels at full size, for no view, asks the loader for the whole one
// (loadImage with wholePicture). A load no one will see is given up (the loader told through its
// completion): when the view is given another request, when it leaves its window (a row scrolled
// away, a screen covered or gone), when it goes; a view that left its window with its picture on
// the way asks again once back in one. Image views take no touches unless told to.
//
//   UIImageView::setImageLoader([](const std::string& url, size_t maxPixelSize, auto done) {
//       done.onCancel(startDownload(url, maxPixelSize, done));   // `done` may be called on any thread
//   });
//   cell->portrait->setImageWithURL(user.portraitUrl, UIImage::imageNamed("icon_portrait"));
//   cell->portrait->setImageWithLookup([id = user.id](UIImageView::LookupAnswer answer) {
//       askPortraitAddress(id, [answer](const std::string& url) { answer.showURL(url); });
//   }, UIImage::imageNamed("icon_portrait"));
class UIImageView : public UIView {
public:
    // Delivers the loaded picture, or null when the load failed; may be called on any thread.
    using LoadCompletion = ImageLoadCompletion;
    // Loads the picture at `url`, reduced so that its longest side is at most `maxPixelSize` pixels.
    using ImageLoader =
        std::function<void(const std::string& url, size_t maxPixelSize, LoadCompletion completion)>;
    static constexpr size_t wholePicture = std::numeric_limits<size_t>::max();
    // Runs on the main loop once the load has ended and the view still wants this URL.
    using Completed = std::function<void(std::shared_ptr<UIImage> image, const std::string& url)>;

    // How a look-up answers what its view is to show; copies answer for one request. An answer
    // lands only while that request is the view's latest; a look-up may answer more than once
    // (the last that lands shows). Use on the main loop's thread.
    class LookupAnswer {
    public:
        // Loads the picture at `url` as setImageWithURL does, over what shows now; an empty URL
        // loads nothing.
        void showURL(const std::string& url) const;
        // Shows `image` in place of what shows now.
        void showImage(std::shared_ptr<UIImage> image) const;

    private:
        friend class UIImageView;
        LookupAnswer(std::weak_ptr<Object> view, uint64_t request)
            : view_(std::move(view)), request_(request) {}
        // The view, while the request is its latest.
        std::shared_ptr<UIImageView> wantingView() const;

        std::weak_ptr<Object> view_;
        uint64_t request_;
    };
    // Finds what the view is to show and answers it, at once or later, or never.
    using Lookup = std::function<void(LookupAnswer answer)>;

    UIImageView();
    explicit UIImageView(CGRect frame);
    // Sized to the image, at the origin.
    explicit UIImageView(std::shared_ptr<UIImage> image);
    ~UIImageView() override;

    const std::shared_ptr<UIImage>& image() const { return image_; }
    // A request of its own: whatever was on its way is dropped, and the one given shows instead.
    void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<UIImage> image) { highlightedImage_ = std::move(image); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // The picture a person sees now.
    std::shared_ptr<UIImage> displayedImage() const;

    const std::vector<std::shared_ptr<UIImage>>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<std::shared_ptr<UIImage>> images) {
        animationImages_ = std::move(images);
    }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    // The image's size.
    CGSize sizeThatFits(CGSize size) const override;

    static void setImageLoader(ImageLoader loader);
    static bool hasImageLoader();
    // Asks the installed loader for a picture; false, and `completion` dropped, when none is installed.
    static bool loadImage(const std::string& url, size_t maxPixelSize, LoadCompletion completion);
    // The longest side of the view in the screen's pixels; the screen's own while the view has no size.
    size_t shownPixelSize() const;
    // Records the URL, shows the placeholder and asks the loader. An empty URL loads nothing.
    void setImageWithURL(const std::string& url, std::shared_ptr<UIImage> placeholder = nullptr,
                         Completed completed = nullptr);
    // Shows the placeholder and runs `lookup` at once; its answer shows in its place unless the
    // view has been asked for something else meanwhile.
    void setImageWithLookup(Lookup lookup, std::shared_ptr<UIImage> placeholder = nullptr);
    // The URL the view was last asked to show, by setImageWithURL or a look-up's answer; empty
    // when it was last asked for a picture, or a look-up has not answered one.
    const std::string& imageURL() const { return imageURL_; }
    // The URL whose picture is on its way to replace what shows now; empty when none is (no load,
    // or it has ended, loaded or not).
    const std::string& loadingURL() const { return loadingURL_; }
    // Gives up what the view waits for (a load, a look-up's answer), so it is dropped; what shows
    // stays.
    void cancelCurrentImageLoad();

    void willMoveToWindow(UIWindow* newWindow) override;
    void didMoveToWindow() override;

    // A control that shows this image as part of its own line leaves it out of descriptions.
    void setOmittedFromDescription(bool omitted) { omittedFromDescription_ = omitted; }
    void describe(ScreenDescription& description) const override;

    std::string className() const override { return "UIImageView"; }

private:
    // Ends every request before the one being made: nothing they wait for lands.
    void beginRequest();
    // Loads `url` for the latest request, over what shows now.
    void loadURL(const std::string& url, Completed completed);
    // Asks the loader for loadingURL_.
    void startLoad();
    // Tells the loader the load under way is not wanted and drops its reply.
    void giveUpLoad();
    // Gives the load up and forgets it, also one waiting for the view to be back in a window.
    void dropLoad();

    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<UIImage>> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    bool animating_ = false;
    std::string imageURL_;
    std::string loadingURL_;
    // Counts the requests made; a look-up answers the one it was run for.
    uint64_t request_ = 0;
    // Moves on with each load asked for or given up, so that the reply of one given up is dropped.
    uint64_t loadGeneration_ = 0;
    LoadCompletion pendingLoad_;
    Completed loadCompleted_;
    // Given up on leaving the window; asked again on coming back.
    bool loadSuspended_ = false;
    bool omittedFromDescription_ = false;
};

using UIImageViewPtr = std::shared_ptr<UIImageView>;
