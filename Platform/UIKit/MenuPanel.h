#pragma once

// What a view that is a menu laid over a screen derives from besides its view class: a sheet of
// choices dropped below the navigation bar, a pop menu beside its button. A person's commands
// name what lies under one as under the menu, by the items it offers, and never take a menu for
// the list a pull or a push moves.
class MenuPanel {
public:
    virtual ~MenuPanel() = default;
};
