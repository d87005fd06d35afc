#include "app/aboutpage.h"

#include "app/mainwindownames.h"
#include "app/pagestyle.h"
#include "widgets/clicklabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ts {
namespace {

namespace aboutNames = names::about;

const QSize kLogoSize(270, 90);

QLabel* boldLabel(QWidget* parent, const char* name, const QString& caption)
{
    QLabel* label = pagestyle::label(parent, name, caption);
    label->setFont(pagestyle::font(8, true));
    return label;
}

} // namespace

AboutPage::AboutPage()
{
    pagestyle::setUpPanel(*this, aboutNames::kPage);
    m_logo = new ClickLabel(QString::fromUtf8(aboutNames::kLogo), this);
    m_logo->setScaledContents(true);
    m_logo->setFixedSize(kLogoSize);
    m_logo->setOnClick([this] { emit homeSiteWanted(); });
    auto* header = new QHBoxLayout;
    header->setSpacing(13);
    header->addWidget(m_logo, 0, Qt::AlignTop);
    header->addLayout(buildCredits(), 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 8, 10, 8);
    page->setSpacing(0);
    page->addLayout(header);
    page->addStretch(1);
    page->addLayout(buildInfo());
}

QLayout* AboutPage::buildCredits()
{
    m_version = boldLabel(this, aboutNames::kVersion, QStringLiteral("Tapseek"));
    m_source = pagestyle::link(this, aboutNames::kSource, QStringLiteral("Quelltext"));
    m_source->setOnClick([this] { emit addressWanted(m_sourceAddress); });
    m_issues = pagestyle::link(this, aboutNames::kIssues, QStringLiteral("Fehler melden"));
    m_issues->setOnClick([this] { emit addressWanted(m_issuesAddress); });

    auto* credits = new QVBoxLayout;
    credits->setContentsMargins(0, 4, 0, 0);
    credits->setSpacing(1);
    credits->addWidget(m_version);
    credits->addSpacing(6);
    credits->addWidget(boldLabel(this, aboutNames::kAuthorLabel, QStringLiteral("Programmierer:")));
    credits->addWidget(pagestyle::label(this, aboutNames::kAuthor, QStringLiteral("Das Tapseek-Team")));
    credits->addSpacing(6);
    credits->addWidget(
        pagestyle::label(this, aboutNames::kLicense, QStringLiteral("Lizenz: GNU GPL, Version 3 oder neuer")));
    credits->addSpacing(4);
    credits->addWidget(m_source, 0, Qt::AlignLeft);
    credits->addWidget(m_issues, 0, Qt::AlignLeft);
    credits->addStretch(1);
    return credits;
}

QLayout* AboutPage::buildInfo()
{
    auto* info = pagestyle::label(this, aboutNames::kInfo,
                                  QStringLiteral("Alle Abbildungen/Logos sind eingetragene Warenzeichen und/oder "
                                                 "urheberrechtlich geschütztes Material ihrer jeweiligen Inhaber!"));
    info->setFont(pagestyle::font(7));
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wraps to the page's width instead of widening it.
    info->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* block = new QVBoxLayout;
    block->setContentsMargins(5, 0, 0, 0);
    block->setSpacing(1);
    block->addWidget(boldLabel(this, aboutNames::kInfoLabel, QStringLiteral("Infos:")));
    block->addWidget(info);
    return block;
}

void AboutPage::setLogo(const QPixmap& logo)
{
    m_logo->setPixmap(logo);
}

void AboutPage::showVersion(const QString& version)
{
    m_version->setText(QStringLiteral("Tapseek ") + version);
}

void AboutPage::applyAddresses(bool homeSiteAvailable, const QString& source, const QString& issues)
{
    pagestyle::linkLogo(*m_logo, homeSiteAvailable, [this] { emit homeSiteWanted(); });
    m_sourceAddress = source;
    m_issuesAddress = issues;
    m_source->setVisible(!source.isEmpty());
    m_issues->setVisible(!issues.isEmpty());
}

} // namespace ts
