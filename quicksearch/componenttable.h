#pragma once

#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class QObject;

namespace ts::quicksearch {

// The popup's named components and their text properties, so that a language file can reach them by name.
// Every component has a "Hint"; those with a visible caption also have a "Caption", and the operator lists a
// "Text": what they show while no operator is chosen.
class ComponentTable {
public:
    using Setter = std::function<void(const QString&)>;

    // The component's name is its object name; a setter is empty where the component lacks the property.
    void add(QObject& component, Setter setCaption = {}, Setter setText = {});

    // Names compare without letter case. False when the component or the property does not exist.
    bool setText(std::string_view component, std::string_view property, const QString& value) const;

private:
    struct Entry {
        QObject* component;
        Setter setCaption;
        Setter setText;
    };
    std::vector<Entry> m_entries;
};

// The hint of a component: what the popup's title line shows while the pointer rests on it.
void setHint(QObject& component, const QString& hint);
QString hintOf(const QObject& component);

} // namespace ts::quicksearch
