#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "Platform/UIKit/UIImage.h"

// What an image loader is handed with each load: the way to deliver the picture, and word of the
// load being given up. The one who asked keeps a copy and calls cancel() once it no longer wants
// the picture; the loader hands onCancel() what stops its work, which runs on the thread that
// cancels (at once when the load was given up already). Copies share one load; a delivery after
// cancel() goes nowhere. Delivery is safe from any thread.
//
//   loader = [](const std::string& url, size_t maxPixelSize, UIImageView::LoadCompletion done) {
//       done.onCancel(startDownload(url, maxPixelSize, done));   // returns what stops it
//   };
class ImageLoadCompletion {
public:
    using Delivery = std::function<void(std::shared_ptr<UIImage> image)>;

    // Delivers nothing and can be given up by no one.
    ImageLoadCompletion() = default;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ImageLoadCompletion> &&
                 std::is_constructible_v<Delivery, F>)
    ImageLoadCompletion(F&& deliver) : state_(std::make_shared<State>(Delivery(std::forward<F>(deliver)))) {}

    void operator()(std::shared_ptr<UIImage> image) const;
    explicit operator bool() const { return state_ != nullptr; }

    void onCancel(std::function<void()> giveUp) const;
    void cancel() const;

private:
    struct State {
        explicit State(Delivery deliver) : deliver(std::move(deliver)) {}
        std::mutex mutex;
        Delivery deliver;
        std::function<void()> giveUp;
        bool cancelled = false;
    };

    std::shared_ptr<State> state_;
};
