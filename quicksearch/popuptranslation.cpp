/*
 * Routes each text of the language file to the place where the popup shows it, chosen by the key
 * and the kind of object.
 */
#include "quicksearch/popuptranslation.h"

#include "language/messagelookup.h"
#include "language/textproperty.h"
#include "language/windowtranslator.h"
#include "quicksearch/componenthint.h"

#include <QComboBox>
#include <QVariant>

namespace ts::quicksearch {

void PopupTexts::setText(QObject& object, const QByteArray& designName, const QString& value, bool isWindow) const
{
    if (isWindow) {
        return;
    }
    QString shown = value;
    shown.replace(QString::fromUtf8("\r\n"), QString::fromUtf8("\n"));
    // Keys match in any case, so "Hint" and "HINT" both set the hint; a key that fits no branch
    // below changes nothing.
    const QByteArray name = designName.toLower();
    if (name == "hint") {
        setHint(object, shown);
    } else if (name == "text") {
        if (auto* list = qobject_cast<QComboBox*>(&object)) {
            // setItemText changes an existing entry and adds none, so the list must have its first
            // entry before the translation runs.
            list->setItemText(0, shown);
        }
    } else if (const QByteArray property = language::textPropertyFor(object, designName, false);
               name == "caption" && !property.isEmpty()) {
        // The popup's layouts give its labels their size.
        object.setProperty(property.constData(), shown);
    }
}

void translatePopup(QWidget& popup, const std::string& dataFolder, const std::string& programFolder)
{
    const PopupTexts texts;
    language::WindowTranslator(texts).translateWindow(popup,
                                                      language::chosenLanguageFilePath(dataFolder, programFolder));
}

} // namespace ts::quicksearch
