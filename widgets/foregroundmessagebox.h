#pragma once

#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <optional>

namespace ts::widgets {

// A message box captioned "Tapseek" that stays on top and is brought to the front once it is shown: the user may
// have pressed a hotkey in another program, or the owner may be the hidden resident window, so without this the
// box could open behind another program's window. A test answers it in advance through MessageBoxAnswers.
//
// The quick search module links this too and is unloaded after every call: no text here may point into the
// module's constant data (no QStringLiteral).
class ForegroundMessageBox final : public QMessageBox {
public:
    // Brings the shown box to the front; the window system has it by the time this runs.
    using Activation = std::function<void(QMessageBox&)>;

    // A hidden owner is no owner: the box then stands alone in the middle of the screen. Without an activation
    // the box is raised and activated through the toolkit.
    ForegroundMessageBox(const QString& objectName, Icon icon, const QString& text, StandardButtons buttons,
                         QWidget* owner, Activation activation = {});

    // Shows the box and returns the button that closed it.
    StandardButton ask();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void comeToFront();

    Activation m_activation;
    QTimer m_activationTimer;
    std::optional<StandardButton> m_answer; // given by a test in advance
};

} // namespace ts::widgets
