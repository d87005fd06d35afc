/*
 * Shows modal messages and questions through one helper, runBox(), and records what was shown. The
 * callback given to the box raises it and then logs its text. showMessage() ignores the answer,
 * while askYesNo() reduces it to a bool.
 */
#include "app/messagebox.h"

#include "widgets/foregroundmessagebox.h"

#include <QFile>

namespace ts {

void logShownText(const QString& text)
{
    const QString path = qEnvironmentVariable("TAPSEEK_MESSAGE_LOG");
    if (path.isEmpty()) {
        return;
    }
    QFile log(path);
    // A file that cannot be opened is skipped silently, so logging never disturbs the message
    // itself.
    if (log.open(QIODevice::Append)) {
        QString line = text;
        // Line breaks become spaces to keep one entry per line: "a\nb" is written as "a b".
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        log.write(line.toUtf8() + '\n');
    }
}

namespace {

QMessageBox::StandardButton runBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons)
{
    widgets::ForegroundMessageBox box(QStringLiteral("message_box"), icon, text, buttons, owner,
                                      [](QMessageBox& shown) {
                                          shown.raise();
                                          shown.activateWindow();
                                          logShownText(shown.text());
                                      });
    if (buttons.testFlag(QMessageBox::No)) {
        box.setDefaultButton(QMessageBox::No);
    }
    return box.ask();
}

} // namespace

void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon)
{
    runBox(owner, icon, text, QMessageBox::Ok);
}

bool askYesNo(QWidget* owner, const QString& question)
{
    // Any result other than Yes counts as a no.
    return runBox(owner, QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace ts
