/*
 * Builds the page from fixed labels in two blocks, a header with the logo beside the credits and a
 * notice at the bottom. The constructor makes every widget once; setLogo, showVersion and
 * applyAddresses fill them in later and can be called again. Clicks open nothing here: they leave
 * as homeSiteWanted or addressWanted, and whoever is connected decides what follows.
 */
#include "app/aboutpage.h"

#include "app/pagestyle.h"
#include "widgets/clicklabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ts {
namespace {

constexpr DesignControl kPage{"tab_5_frame", ""};
constexpr DesignControl kLogo{"logo_2_", ""};
constexpr DesignControl kVersion{"about_version_", "Tapseek"};
constexpr DesignControl kAuthorLabel{"author_lab", "Programmierer:"};
constexpr DesignControl kAuthor{"author_1", "Das Tapseek-Team"};
constexpr DesignControl kLicense{"license_", "Lizenz: GNU GPL, Version 3 oder neuer"};
constexpr DesignControl kSource{"source_", "Quelltext"};
constexpr DesignControl kIssues{"issues_", "Fehler melden"};
constexpr DesignControl kInfoLabel{"Label21", "Infos:"};
constexpr DesignControl kInfo{"Label22", "Alle Abbildungen/Logos sind eingetragene Warenzeichen und/oder "
                                         "urheberrechtlich geschütztes Material ihrer jeweiligen Inhaber!"};

const QSize kLogoSize(270, 90);

QLabel* boldLabel(const DesignControl& control, QWidget* parent)
{
    QLabel* label = pagestyle::label(control, parent);
    label->setFont(pagestyle::font(8, true));
    return label;
}

} // namespace

AboutPage::AboutPage()
{
    pagestyle::setUpPage(*this, kPage);
    m_logo = new ClickLabel(kLogo.objectName(), this);
    // Scaling stretches whatever pixmap setLogo gets to the fixed 270 by 90, so a picture that is
    // not three times as wide as it is high comes out distorted.
    m_logo->setScaledContents(true);
    m_logo->setFixedSize(kLogoSize);
    m_logo->setOnClick([this] { emit homeSiteWanted(); });
    auto* header = new QHBoxLayout;
    header->setSpacing(13);
    header->addWidget(m_logo, 0, Qt::AlignTop);
    // Stretch 1 gives the credits all the spare width, while the logo keeps its own.
    header->addLayout(buildCredits(), 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 8, 10, 8);
    page->setSpacing(0);
    page->addLayout(header);
    // Takes the spare height, so the header stays at the top and the notice at the bottom edge.
    page->addStretch(1);
    page->addLayout(buildInfo());
}

// Also sets m_version, m_source and m_issues, which showVersion and applyAddresses use without a
// null check, so it has to run in the constructor. The returned layout has no owner until the
// caller adds it to another one.
QLayout* AboutPage::buildCredits()
{
    m_version = boldLabel(kVersion, this);
    m_source = pagestyle::link(kSource, this);
    // The address is read from the member at the click, not captured here, so a later
    // applyAddresses needs no new handler.
    m_source->setOnClick([this] { emit addressWanted(m_sourceAddress); });
    m_issues = pagestyle::link(kIssues, this);
    m_issues->setOnClick([this] { emit addressWanted(m_issuesAddress); });

    auto* credits = new QVBoxLayout;
    credits->setContentsMargins(0, 4, 0, 0);
    credits->setSpacing(1);
    credits->addWidget(m_version);
    credits->addSpacing(6);
    credits->addWidget(boldLabel(kAuthorLabel, this));
    credits->addWidget(pagestyle::label(kAuthor, this));
    credits->addSpacing(6);
    credits->addWidget(pagestyle::label(kLicense, this));
    credits->addSpacing(4);
    // Left alignment keeps the label as narrow as its text; otherwise the blank space to its right
    // would be clickable too.
    credits->addWidget(m_source, 0, Qt::AlignLeft);
    credits->addWidget(m_issues, 0, Qt::AlignLeft);
    credits->addStretch(1);
    return credits;
}

QLayout* AboutPage::buildInfo()
{
    auto* info = pagestyle::label(kInfo, this);
    info->setFont(pagestyle::font(7));
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wraps to the page's width instead of widening it.
    info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* block = new QVBoxLayout;
    block->setContentsMargins(5, 0, 0, 0);
    block->setSpacing(1);
    block->addWidget(boldLabel(kInfoLabel, this));
    block->addWidget(info);
    return block;
}

void AboutPage::setLogo(const QPixmap& logo)
{
    m_logo->setPixmap(logo);
}

void AboutPage::showVersion(const QString& version)
{
    // Replaces the whole text, so the name is repeated here: "2.1" gives "Tapseek 2.1".
    m_version->setText(QStringLiteral("Tapseek ") + version);
}

void AboutPage::applyAddresses(bool homeSiteAvailable, const QString& source, const QString& issues)
{
    pagestyle::linkLogo(*m_logo, homeSiteAvailable, [this] { emit homeSiteWanted(); });
    m_sourceAddress = source;
    m_issuesAddress = issues;
    // Visibility is worked out anew from each call's arguments, so a link hidden earlier comes
    // back once it has an address.
    m_source->setVisible(!source.isEmpty());
    m_issues->setVisible(!issues.isEmpty());
}

} // namespace ts
