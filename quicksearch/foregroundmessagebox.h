#pragma once

#include <QMessageBox>
#include <QTimer>

namespace ts::platform {
class WindowSystem;
}

namespace ts::quicksearch {

// A message of the library: caption "Tapseek", only OK, no icon, brought to the front once it is shown. The
// user pressed a hotkey in another program, so without this the box could open behind that program's window.
class ForegroundMessageBox final : public QMessageBox {
public:
    ForegroundMessageBox(const QString& text, platform::WindowSystem& windows);

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::WindowSystem& m_windows;
    QTimer m_activation;
};

} // namespace ts::quicksearch
