#pragma once

#include <QMessageBox>
#include <QString>

namespace ts {

// A message box captioned "Tapseek", raised and activated so it comes to the front over other programs.
// When TAPSEEK_MESSAGE_LOG names a file, every text shown is also appended to it, one line each, so tests
// driving the real program can tell which message came up.
void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

} // namespace ts
