#pragma once

#include <QPlainTextEdit>

namespace ts::quicksearch {

// The popup's search text field: a flat multi-line field with a one-pixel border. Enter never inserts a line
// break (it starts a search) and Tab never inserts a tab; line breaks that came with the captured text stay.
class FlatMemo final : public QPlainTextEdit {
public:
    FlatMemo(QWidget& parent, const QString& name, const QColor& borderColour);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Return and the keypad's Enter both count as Enter.
bool isEnterKey(int key);

} // namespace ts::quicksearch
