/*
 * Keeps at most one translator installed in the application: each change of language takes the old
 * one out first, and so does destruction.
 */
#include "app/toolkittranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace ts {

ToolkitTranslation::~ToolkitTranslation()
{
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
    }
}

bool ToolkitTranslation::apply(int languageIndex)
{
    // Removed before anything else, so English or a failed load leaves no German texts behind.
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    if (languageIndex != 0) {
        return true;
    }
    if (!m_translator.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

} // namespace ts
