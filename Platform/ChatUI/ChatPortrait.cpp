/*
 * Shapes a portrait view and loads its picture.
 */
#include "Platform/ChatUI/ChatPortrait.h"

void showChatPortrait(UIImageView& view, const std::string& uri, const char* placeholder,
                      ChatPortraitStyle style) {
    bool round = style == ChatPortraitStyle::Cycle;
    view.layer().cornerRadius = round ? view.frame().size.height / 2 : 0;
    view.setClipsToBounds(round);
    // An empty address never returns early, so a reused view is still handed the placeholder.
    if (!uri.empty() && view.imageURL() == uri) return;
    view.setImageWithURL(uri, UIImage::imageNamed(placeholder));
}
