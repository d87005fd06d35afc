#include "componenttable.h"

#include "qtext.h"
#include "textcodec.h"

#include <QVariant>
#include <QWidget>

namespace ts::quicksearch {
namespace {

constexpr const char* kHintProperty = "tsHint";

} // namespace

void ComponentTable::add(QWidget& component, Setter setCaption)
{
    m_entries.push_back({&component, std::move(setCaption)});
}

bool ComponentTable::setText(std::string_view component, std::string_view property, const QString& value) const
{
    for (const Entry& entry : m_entries) {
        if (!text::equalsNoCase(toUtf8(entry.component->objectName()), component)) {
            continue;
        }
        if (text::equalsNoCase(property, "Hint")) {
            setHint(*entry.component, value);
            return true;
        }
        if (text::equalsNoCase(property, "Caption") && entry.setCaption) {
            entry.setCaption(value);
            return true;
        }
        return false;
    }
    return false;
}

void setHint(QWidget& component, const QString& hint)
{
    component.setProperty(kHintProperty, QVariant(hint));
}

QString hintOf(const QWidget& component)
{
    return component.property(kHintProperty).toString();
}

} // namespace ts::quicksearch
