#pragma once

#include <QByteArray>

class QObject;

namespace ts::language {

// The window texts a language file names: "Caption", "Hint" and "Text", each mapped to the toolkit property
// that shows that text on the kind of object at hand. Empty when the object has no such text. Our own widgets
// say where their caption lives with a property named "caption".
QByteArray textPropertyFor(const QObject& object, const QByteArray& designName, bool isWindow);

} // namespace ts::language
