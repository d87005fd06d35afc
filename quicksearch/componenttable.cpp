/*
 * Routes a text from a language file to a component: the popup registers its components with add,
 * and setText finds one by name and calls the matching setter. Entries hold plain pointers, so the
 * components must outlive any lookup.
 */
#include "quicksearch/componenttable.h"

#include "common/textcodec.h"
#include "quicksearch/qtext.h"

#include <QObject>
#include <QVariant>

namespace ts::quicksearch {
namespace {

constexpr const char* kHintProperty = "tsHint";

} // namespace

void ComponentTable::add(QObject& component, Setter setCaption, Setter setText)
{
    m_entries.push_back({&component, std::move(setCaption), std::move(setText)});
}

bool ComponentTable::setText(std::string_view component, std::string_view property, const QString& value) const
{
    // The object name is read at each lookup, not at add. The first component that matches
    // decides, even if a later one has the same name.
    for (const Entry& entry : m_entries) {
        if (!text::equalsNoCase(toUtf8(entry.component->objectName()), component)) {
            continue;
        }
        if (text::equalsNoCase(property, "Hint")) {
            setHint(*entry.component, value);
            return true;
        }
        const Setter& setter = text::equalsNoCase(property, "Caption") ? entry.setCaption
                               : text::equalsNoCase(property, "Text")  ? entry.setText
                                                                       : Setter();
        if (setter) {
            setter(value);
        }
        return static_cast<bool>(setter);
    }
    return false;
}

void setHint(QObject& component, const QString& hint)
{
    component.setProperty(kHintProperty, QVariant(hint));
}

QString hintOf(const QObject& component)
{
    return component.property(kHintProperty).toString();
}

} // namespace ts::quicksearch
