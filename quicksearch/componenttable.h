#pragma once

#include <QString>
#include <functional>
#include <string_view>
#include <vector>

class QWidget;

namespace ts::quicksearch {

// The popup's named components and their text properties, so that a language file can reach them by name.
// Every component has a "Hint"; those with a visible text also have a "Caption".
class ComponentTable {
public:
    using Setter = std::function<void(const QString&)>;

    // The component's name is its object name; setCaption is empty for components without a caption.
    void add(QWidget& component, Setter setCaption = {});

    // Names compare without letter case. False when the component or the property does not exist.
    bool setText(std::string_view component, std::string_view property, const QString& value) const;

private:
    struct Entry {
        QWidget* component;
        Setter setCaption;
    };
    std::vector<Entry> m_entries;
};

// The hint of a component: what the popup's title line shows while the pointer rests on it.
void setHint(QWidget& component, const QString& hint);
QString hintOf(const QWidget& component);

} // namespace ts::quicksearch
