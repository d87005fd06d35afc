#pragma once

#include "quicksearch/searchurl.h"

#include <QWidget>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace ts {
class ClickLabel;
}

namespace ts::quicksearch {

// The popup's options panel `config_frame`: an operator list for each of three engine families and the
// choice to put the text in quotes. The choices live only here and apply to the icon clicks of one popup.
class OptionsPanel final : public QWidget {
public:
    static constexpr int kWidth = 324;
    static constexpr int kHeight = 89;

    OptionsPanel(QWidget& parent, qreal devicePixelRatio);

    // All three lists at their first item, which chooses no operator.
    void resetLists();
    search::SearchOptions options() const;

    ClickLabel& helpButton() const { return *m_help; }
    ClickLabel& saveButton() const { return *m_save; }
    // Pressing these (and the panel itself) drags the window.
    const std::vector<QLabel*>& labels() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* addLabel(const char* name, const char* caption);
    QComboBox* addList(const char* name, std::initializer_list<const char*> items);

    std::vector<QLabel*> m_labels;
    QComboBox* m_google = nullptr;
    QComboBox* m_msn = nullptr;
    QComboBox* m_yahoo = nullptr;
    QCheckBox* m_quote = nullptr;
    ClickLabel* m_help = nullptr;
    ClickLabel* m_save = nullptr;
};

} // namespace ts::quicksearch
