/*
 * Gives navigation items a uniform back button: installing registers a builder function as the
 * shared provider, and each call to that builder returns a separate button whose colour is left
 * unset.
 */
#include "Categories/NavigationItemUtil.h"

UIBarButtonItemPtr kavo_backBarButtonItem(const UINavigationItem&) {
    auto back = std::make_shared<UIBarButtonItem>("返回", UIBarButtonItemStyle::Plain, nullptr,
                                                  UIBarButtonItem::Action());
    back->setTitleTextAttributes({.foregroundColor = std::nullopt, .font = UIFont::boldSystemFontOfSize(17)},
                                 UIControlStateNormal);
    return back;
}

void installKavoBackBarButtonItem() {
    UINavigationItem::setBackBarButtonItemProvider(kavo_backBarButtonItem);
}
