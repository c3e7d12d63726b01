#pragma once
// Shift+F10 opens the context menu of the control that has the focus, as the
// Menu key does: at the current item of a list or tree, else mid-control.

class QWidget;

namespace cinedex {

void InstallKeyboardContextMenu(QWidget& window);

}  // namespace cinedex
