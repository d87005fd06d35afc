/*
 * Keeps a component's hint as a property on the QObject itself, so it needs no table; a hint never
 * set reads as empty.
 */
#include "quicksearch/componenthint.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace ts::quicksearch {
namespace {

constexpr const char* kHintProperty = "tsHint";

} // namespace

void setHint(QObject& component, const QString& hint)
{
    component.setProperty(kHintProperty, QVariant(hint));
}

QString hintOf(const QObject& component)
{
    return component.property(kHintProperty).toString();
}

} // namespace ts::quicksearch
