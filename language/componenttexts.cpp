#include "language/componenttexts.h"

#include "language/textproperty.h"

#include <QLabel>
#include <QVariant>

namespace ts::language {

void ComponentTexts::setText(QObject& object, const QByteArray& designName, const QString& value, bool isWindow) const
{
    const QByteArray property = textPropertyFor(object, designName, isWindow);
    if (property.isEmpty()) {
        return;
    }
    object.setProperty(property.constData(), value);
    // Labels are placed by position alone and take their size from the text they first show; a text of another
    // language would otherwise be cut to the width of the previous one.
    auto* label = qobject_cast<QLabel*>(&object);
    if (label != nullptr && property == "text" && !label->wordWrap()) {
        label->adjustSize();
    }
}

} // namespace ts::language
