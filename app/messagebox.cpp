#include "app/messagebox.h"

#include <QFile>
#include <QTimer>

namespace ts {

void logShownText(const QString& text)
{
    const QString path = qEnvironmentVariable("TAPSEEK_MESSAGE_LOG");
    if (path.isEmpty()) {
        return;
    }
    QFile log(path);
    if (log.open(QIODevice::Append)) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        log.write(line.toUtf8() + '\n');
    }
}

namespace {

int runBox(QMessageBox& box, QWidget* owner)
{
    box.setObjectName(QStringLiteral("message_box"));
    // The texts carry titles and page contents from outside: as markup, a title could show a working link to a
    // local file or load a local picture.
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The owner may be hidden (the resident main window); the box then stands alone in the middle.
    if (owner != nullptr && !owner->isVisible()) {
        box.setParent(nullptr, box.windowFlags());
    }
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
        logShownText(box.text());
    });
    return box.exec();
}

} // namespace

void showMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("Tapseek"), text, QMessageBox::Ok, owner);
    runBox(box, owner);
}

bool askYesNo(QWidget* owner, const QString& question)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tapseek"), question, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setDefaultButton(QMessageBox::No);
    return runBox(box, owner) == QMessageBox::Yes;
}

} // namespace ts
