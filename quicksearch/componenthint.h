#pragma once

class QObject;
class QString;

namespace ts::quicksearch {

// The hint of a component: what the popup's title line shows while the pointer rests on it. Language files set it
// as the component's "Hint".
void setHint(QObject& component, const QString& hint);
QString hintOf(const QObject& component);

} // namespace ts::quicksearch
