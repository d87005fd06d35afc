/*
 * Wraps the popup's search field and switches it between open, ready for typing, and closed, where
 * its text stays readable for a search.
 */
#include "quicksearch/searchtextpanel.h"

#include "quicksearch/flatmemo.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "quicksearch/qtext.h"
#include "quicksearch/searchurl.h"

#include <QVBoxLayout>

namespace ts::quicksearch {

SearchTextPanel::SearchTextPanel(QWidget& parent) : QWidget(&parent)
{
    m_field = new FlatMemo(*this, names::name(names::kSearchField), style::kOutline);
    // NoFocus stops Tab and clicks but not setFocus(), so the popup can still give the closed
    // field the keyboard.
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setTakesTyping(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_field);
    setFixedHeight(layout::kSearchFieldHeight);
    // As wide as the icons above it, whatever the field would like.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QString SearchTextPanel::searchText() const
{
    // Only the returned copy is trimmed; the field keeps its text as typed.
    return toQString(search::trimSearchText(toUtf8(m_field->toPlainText())));
}

void SearchTextPanel::open()
{
    m_field->setFocusPolicy(Qt::StrongFocus);
    m_field->setTakesTyping(true);
    m_field->setFocus();
    // With everything selected, the first key typed replaces the old text.
    m_field->selectAll();
}

void SearchTextPanel::close()
{
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setTakesTyping(false);
}

} // namespace ts::quicksearch
