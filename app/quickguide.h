#pragma once

#include <QDialog>

class QCheckBox;

namespace ts {

// The quick guide of the first starts: an information dialog with a box "do not show again".
class QuickGuide final : public QDialog {
public:
    QuickGuide(const QString& caption, const QString& text, const QString& boxCaption);

    bool doNotShowAgain() const;

private:
    QCheckBox* m_box;
};

// Shows the guide when the settings do not hide it, waits until it is closed and stores the box.
void showQuickGuideIfWanted(const std::string& dataFolder, const std::string& languageFilePath);

} // namespace ts
