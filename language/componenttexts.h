#pragma once

#include <QByteArray>
#include <QString>

class QObject;

namespace ts::language {

// Where the texts a language file names for a component ("Caption", "Hint", "Text") go. This base is the program's
// rule: each text in the toolkit property that shows it (textPropertyFor). The popup shows hints in its own title
// line and gives its lists a first entry instead, so it brings a rule of its own.
class ComponentTexts {
public:
    virtual ~ComponentTexts() = default;

    // The value breaks lines with CR LF. isWindow: the entry names a text of the window itself. Names the object
    // has no text for are passed over.
    virtual void setText(QObject& object, const QByteArray& designName, const QString& value, bool isWindow) const;
};

} // namespace ts::language
