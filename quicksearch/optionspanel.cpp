#include "quicksearch/optionspanel.h"

#include "quicksearch/componenthint.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "widgets/clicklabel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace ts::quicksearch {
namespace {

constexpr const char* kNone = "Bitte wählen";
constexpr const char* kQuoted = "\"...\"";
constexpr int kListHeight = 20;
constexpr int kColumnGap = 7;
// A list shows this many characters at least and shares the rest of the row with the others.
constexpr int kListMinimumCharacters = 8;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

ClickLabel* button(QWidget& parent, const char* name, qreal devicePixelRatio)
{
    auto* control = new ClickLabel(parent, names::name(name), builtInPicture(name, devicePixelRatio));
    control->setAttribute(Qt::WA_NoMousePropagation);
    return control;
}

} // namespace

// Three columns, one per engine family, between a caption row with the help button and a row with the quote
// choice and the OK button. Every caption takes the width its text needs, in either language.
OptionsPanel::OptionsPanel(QWidget& parent, qreal devicePixelRatio) : QWidget(&parent)
{
    setObjectName(names::name(names::kOptionsPanel));
    setFixedSize(kWidth, kHeight);
    setFont(style::smallFont());

    QLabel* caption = addLabel(names::kOptionsCaption, "Suchoptionen:");
    QLabel* google = addLabel(names::kGoogleCaption, "Google:");
    QLabel* msn = addLabel(names::kMsnCaption, "MSN:");
    QLabel* yahoo = addLabel(names::kYahooCaption, "Yahoo:");
    QLabel* others = addLabel(names::kOtherEnginesCaption, "Für andere Suchmaschinen:");
    m_google = addList(names::kGoogleList, {kNone, "CACHE", "ALLINTITLE", "+", kQuoted, "INANCHOR", "INTEXT", "INTITLE",
                                            "INURL", "INFO", "RELATED", "SITE", "LINK"});
    m_msn = addList(names::kMsnList, {kNone, "+", kQuoted, "{frsh=70}", "{mtch=70}", "{popl=83}", "LINK", "SITE",
                                      "InAnchor", "InTITLE", "InBODY", "LINKDOMAIN"});
    m_yahoo = addList(names::kYahooList, {kNone, "INTITLE", "INURL", "LINK", "LINKDOMAIN", "SITE", kQuoted});

    m_quote = new QCheckBox(text("Setze Suchtext in Anführungszeichen(\"..\")"), this);
    m_quote->setObjectName(names::name(names::kQuoteBox));
    m_quote->setCursor(Qt::PointingHandCursor);
    m_quote->setFocusPolicy(Qt::NoFocus);

    m_help = button(*this, names::kHelpButton, devicePixelRatio);
    // A text in the panel's font, not a picture: a picture's letters are too small to read and do not grow with
    // the font.
    m_save = new ClickLabel(*this, names::name(names::kApplyButton),
                            textButtonPicture(text("OK"), font(), style::kOutline, devicePixelRatio));
    m_save->setAttribute(Qt::WA_NoMousePropagation);
    setHint(*m_save, text("Save"));

    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(caption, 1, Qt::AlignVCenter);
    captionRow->addWidget(m_help, 0, Qt::AlignTop);

    auto* families = new QGridLayout;
    families->setHorizontalSpacing(kColumnGap);
    families->setVerticalSpacing(1);
    int column = 0;
    for (auto [label, list] : {std::pair{google, m_google}, std::pair{msn, m_msn}, std::pair{yahoo, m_yahoo}}) {
        // The captions stand a little in from their lists, as over the frame of a list.
        label->setIndent(3);
        families->addWidget(label, 0, column);
        families->addWidget(list, 1, column);
        families->setColumnStretch(column, 1);
        ++column;
    }

    auto* quoteRow = new QHBoxLayout;
    quoteRow->addWidget(m_quote, 1);
    quoteRow->addWidget(m_save, 0, Qt::AlignBottom);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 5, 4);
    rows->setSpacing(2);
    rows->addLayout(captionRow);
    rows->addLayout(families);
    rows->addStretch(1);
    rows->addWidget(others);
    rows->addLayout(quoteRow);
}

QLabel* OptionsPanel::addLabel(const char* name, const char* caption)
{
    auto* label = new QLabel(text(caption), this);
    label->setObjectName(names::name(name));
    // Captions come from language files, which users make and pass on too.
    label->setTextFormat(Qt::PlainText);
    m_labels.push_back(label);
    return label;
}

QComboBox* OptionsPanel::addList(const char* name, std::initializer_list<const char*> items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(names::name(name));
    for (const char* item : items) {
        list->addItem(text(item));
    }
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListMinimumCharacters);
    list->setFixedHeight(kListHeight);
    list->setMaxVisibleItems(15);
    list->setCursor(Qt::PointingHandCursor);
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

void OptionsPanel::resetLists()
{
    m_google->setCurrentIndex(0);
    m_msn->setCurrentIndex(0);
    m_yahoo->setCurrentIndex(0);
}

search::SearchOptions OptionsPanel::options() const
{
    search::SearchOptions options;
    options.googleOperator = m_google->currentIndex();
    options.msnOperator = m_msn->currentIndex();
    options.yahooOperator = m_yahoo->currentIndex();
    options.quoteText = m_quote->isChecked();
    return options;
}

// Framed like the popup, which the panel covers while it shows.
void OptionsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(style::kOutline);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ts::quicksearch
