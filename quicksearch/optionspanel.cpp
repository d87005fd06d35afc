#include "quicksearch/optionspanel.h"

#include "quicksearch/componenttable.h"
#include "quicksearch/imagecontrol.h"
#include "quicksearch/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace ts::quicksearch {
namespace {

constexpr const char* kNone = "Bitte wählen";
constexpr const char* kQuoted = "\"...\"";

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

QFont smallFont()
{
    QFont font;
    font.setFamilies({text("Verdana"), text("DejaVu Sans"), text("sans-serif")});
    font.setPixelSize(9);
    return font;
}

OptionsPanel::OptionsPanel(QWidget& parent) : QWidget(&parent)
{
    setObjectName(text("config_frame"));
    setFixedSize(kWidth, kHeight);
    addLabel("lab_7", "Suchoptionen:", 3, 3);
    addLabel("lab_1", "Google:", 7, 18);
    addLabel("lab_2", "MSN:", 113, 18);
    addLabel("lab_3", "Yahoo:", 222, 18);
    addLabel("lab_5", "Für andere Suchmaschinen:", 3, 56);
    m_google = &addList("google_",
                        {kNone, "CACHE", "ALLINTITLE", "+", kQuoted, "INANCHOR", "INTEXT", "INTITLE", "INURL", "INFO",
                         "RELATED", "SITE", "LINK"},
                        4);
    m_msn = &addList("msn_",
                     {kNone, "+", kQuoted, "{frsh=70}", "{mtch=70}", "{popl=83}", "LINK", "SITE", "InAnchor", "InTITLE",
                      "InBODY", "LINKDOMAIN"},
                     111);
    m_yahoo = &addList("yahoo_", {kNone, "INTITLE", "INURL", "LINK", "LINKDOMAIN", "SITE", kQuoted}, 219);

    m_quote = new QCheckBox(text("Setze Suchtext in Anführungszeichen(\"..\")"), this);
    m_quote->setObjectName(text("andere_1_"));
    m_quote->setGeometry(4, 68, 256, 17);
    m_quote->setFont(smallFont());
    m_quote->setCursor(Qt::PointingHandCursor);
    m_quote->setFocusPolicy(Qt::NoFocus);

    m_help = new ImageControl(*this, text("help_"), builtInPicture("help_"));
    m_help->move(307, 2);
    m_save = new ImageControl(*this, text("save_2_"), builtInPicture("save_2_"));
    m_save->move(286, 75);
    setHint(*m_save, text("Save"));
}

QLabel& OptionsPanel::addLabel(const char* name, const char* caption, int left, int top)
{
    auto* label = new QLabel(text(caption), this);
    label->setObjectName(text(name));
    // Captions come from language files, which users make and pass on too.
    label->setTextFormat(Qt::PlainText);
    label->setFont(smallFont());
    label->move(left, top);
    label->adjustSize();
    m_labels.push_back(label);
    return *label;
}

QComboBox& OptionsPanel::addList(const char* name, std::initializer_list<const char*> items, int left)
{
    auto* list = new QComboBox(this);
    list->setObjectName(text(name));
    for (const char* item : items) {
        list->addItem(text(item));
    }
    list->setGeometry(left, 30, 100, 20);
    list->setFont(smallFont());
    list->setMaxVisibleItems(15);
    list->setCursor(Qt::PointingHandCursor);
    list->setFocusPolicy(Qt::NoFocus);
    return *list;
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

void OptionsPanel::addComponents(ComponentTable& components)
{
    components.add(*this);
    for (QLabel* label : m_labels) {
        components.add(*label, [label](const QString& caption) {
            label->setText(caption);
            label->adjustSize();
        });
    }
    for (QComboBox* list : {m_google, m_msn, m_yahoo}) {
        components.add(*list, {}, [list](const QString& noOperator) { list->setItemText(0, noOperator); });
    }
    components.add(*m_quote, [this](const QString& caption) { m_quote->setText(caption); });
    components.add(*m_help);
    components.add(*m_save);
}

void OptionsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

} // namespace ts::quicksearch
