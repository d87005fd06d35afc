#pragma once

#include <QMessageBox>
#include <QString>

namespace ts {

// The program's message boxes: widgets::ForegroundMessageBox, raised and activated through the toolkit.
// When TAPSEEK_MESSAGE_LOG names a file, every text shown is also appended to it, one line each, so tests
// driving the real program can tell which message came up.
void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon);

// Appends a text that a window shows to the TAPSEEK_MESSAGE_LOG file, when it names one.
void logShownText(const QString& text);

// The same box as a question with Yes and No; No is the default, so Return alone changes nothing. Logged alike.
bool askYesNo(QWidget* owner, const QString& question);

} // namespace ts
