#include "widgets/foregroundmessagebox.h"

#include "widgets/messageboxanswers.h"

#include <utility>

namespace ts::widgets {
namespace {

QWidget* visibleOwner(QWidget* owner)
{
    return owner != nullptr && owner->isVisible() ? owner : nullptr;
}

void raiseAndActivate(QMessageBox& box)
{
    box.raise();
    box.activateWindow();
}

} // namespace

ForegroundMessageBox::ForegroundMessageBox(const QString& objectName, Icon icon, const QString& text,
                                           StandardButtons buttons, QWidget* owner, Activation activation)
    : QMessageBox(icon, QString::fromUtf8("Tapseek"), text, buttons, visibleOwner(owner),
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      m_activation(activation ? std::move(activation) : Activation(raiseAndActivate))
{
    setObjectName(objectName);
    // Texts come from language files, which anybody can make, and carry titles and page contents from outside: as
    // markup, one could show a working link to a local file or load a local picture.
    setTextFormat(Qt::PlainText);
    m_activationTimer.setSingleShot(true);
    m_activationTimer.setInterval(0);
    connect(&m_activationTimer, &QTimer::timeout, this, [this] { comeToFront(); });
}

QMessageBox::StandardButton ForegroundMessageBox::ask()
{
    return static_cast<StandardButton>(exec());
}

void ForegroundMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    m_answer = MessageBoxAnswers::answerFor(text());
    m_activationTimer.start();
}

// A test's answer closes the box only once it has come to the front, so that the tests pass that way too.
void ForegroundMessageBox::comeToFront()
{
    m_activation(*this);
    if (m_answer) {
        done(*std::exchange(m_answer, std::nullopt));
    }
}

} // namespace ts::widgets
