/*
 * Turns a design name into the Qt property that carries that text, judging by the object's class
 * and its declared properties. An empty result means there is no such text, and DumpFormTexts then
 * skips it.
 */
#include "language/textproperty.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QWidget>

namespace ts::language {
namespace {

bool hasProperty(const QObject& object, const char* name)
{
    // The meta-object knows only declared properties; one added at run time with setProperty is
    // not found.
    return object.metaObject()->indexOfProperty(name) >= 0;
}

QByteArray captionProperty(const QObject& object, bool isWindow)
{
    if (isWindow) {
        return "windowTitle";
    }
    // Asked before the class tests, so a widget derived from QLabel or a button can still redirect
    // its caption.
    if (hasProperty(object, "caption")) {
        return "caption";
    }
    if (qobject_cast<const QMenu*>(&object) != nullptr || qobject_cast<const QGroupBox*>(&object) != nullptr) {
        return "title";
    }
    if (qobject_cast<const QLabel*>(&object) != nullptr || qobject_cast<const QAbstractButton*>(&object) != nullptr ||
        qobject_cast<const QAction*>(&object) != nullptr) {
        return "text";
    }
    return {};
}

QByteArray textProperty(const QObject& object)
{
    if (qobject_cast<const QLineEdit*>(&object) != nullptr) {
        return "text";
    }
    // A combo box that is not editable gets no text property, since its text is just the selected
    // item.
    const auto* combo = qobject_cast<const QComboBox*>(&object);
    return combo != nullptr && combo->isEditable() ? QByteArray("currentText") : QByteArray();
}

} // namespace

QByteArray textPropertyFor(const QObject& object, const QByteArray& designName, bool isWindow)
{
    const QByteArray name = designName.toLower();
    if (name == "caption") {
        return captionProperty(object, isWindow);
    }
    if (name == "hint") {
        return hasProperty(object, "toolTip") ? QByteArray("toolTip") : QByteArray();
    }
    if (name == "text" && !isWindow) {
        return textProperty(object);
    }
    return {};
}

} // namespace ts::language
