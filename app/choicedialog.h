#pragma once

#include <QDialog>
#include <QStringList>
#include <cstddef>
#include <vector>

class QListWidget;

namespace ts {

// A question with a list of answers under its text: one to pick, or any number to tick. Captioned "Tapseek";
// OK and Cancel come in the toolkit's language, which follows the program's.
class ChoiceDialog final : public QDialog {
    Q_OBJECT

public:
    enum class Mode { PickOne, TickSome };

    ChoiceDialog(QWidget* owner, const QString& text, const QStringList& choices, Mode mode);

    // The rows chosen, in list order: the selected one, or the ticked ones (all unticked at the start).
    std::vector<std::size_t> chosenRows() const;

private:
    QListWidget* m_choices = nullptr;
    Mode m_mode;
};

} // namespace ts
