#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/UIKit/UIButton.h"

// The empty state of the resource, video and test lists: it invites the user to bind a student
// code (type not 0, built from the layout "IncreasedAll") or only to subscribe (type 0, layout
// "IncreasedOnly"). Taps run the owner's callbacks; an unset callback is skipped.
class IncreasedView : public UIView {
public:
    IncreasedView(CGRect frame, uint64_t type);

    void setBindBlock(std::function<void()> block) { bindBlock = std::move(block); }
    void setAttentionBlock(std::function<void()> block) { attentionBlock = std::move(block); }

    // The layout the view was built from.
    const std::string& layoutName() const { return layoutName_; }

    std::weak_ptr<UIButton> bindStudentNumBtn;
    std::weak_ptr<UIButton> attentionSubcribeBtn;
    std::weak_ptr<UIButton> attentionSubcribeBtnR;
    std::function<void()> bindBlock;
    std::function<void()> attentionBlock;

    std::string className() const override { return "IncreasedView"; }

private:
    void buildAll();
    void buildOnly();
    void addInvitation(const std::string& invitation);
    std::shared_ptr<UIButton> addButton(const std::string& title, CGRect frame,
                                        std::function<void()> IncreasedView::*block);

    std::string layoutName_;
};
