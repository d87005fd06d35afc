#pragma once

#include <QFrame>

class QLabel;

namespace ts {

class ClickLabel;

// The About bar's page: the logo, the version, the authors, the licence, and the links to the source and the
// issue tracker where the build has them.
class AboutPage final : public QFrame {
    Q_OBJECT

public:
    AboutPage();

    void setLogo(const QPixmap& logo);
    void showVersion(const QString& version);
    // An empty address hides its link.
    void applyAddresses(bool homeSiteAvailable, const QString& source, const QString& issues);

signals:
    void homeSiteWanted();
    void addressWanted(const QString& address);

private:
    QLayout* buildCredits();
    QLayout* buildInfo();

    ClickLabel* m_logo = nullptr;
    QLabel* m_version = nullptr;
    ClickLabel* m_source = nullptr;
    ClickLabel* m_issues = nullptr;
    QString m_sourceAddress;
    QString m_issuesAddress;
};

} // namespace ts
