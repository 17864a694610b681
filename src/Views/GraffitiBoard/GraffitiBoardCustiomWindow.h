#pragma once

#include <memory>

#include "Views/CustomWindow.h"

// The tool panel's own window, above the app's, covering the screen but for the board's bottom
// bar. Shown, it lifts the panel just above that bar; a touch anywhere else in it closes the
// panel, sets the tool status to 0 and posts "tapAction", and goes to nothing in this window.
class GraffitiBoardCustiomWindow : public CustomWindow {
public:
    explicit GraffitiBoardCustiomWindow(const std::shared_ptr<UIView>& panel);

    void show();
    void hide();

    std::shared_ptr<UIView> hitTest(CGPoint point) override;

    std::string className() const override { return "GraffitiBoardCustiomWindow"; }
};

// Posted when a touch lands in the panel's window outside the panel.
inline constexpr const char* kTapActionNotification = "tapAction";
