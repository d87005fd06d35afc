#pragma once

#include "language/componenttexts.h"

#include <string>

class QWidget;

namespace ts::quicksearch {

// How the popup shows the texts of its section "ts_form": a "Hint" in its title line, a "Caption" as the program's
// windows do, the "Text" of an operator list as its first entry ("no operator"), line breaks as LF alone. The popup
// takes no texts of its own, so keys without a component are passed over.
class PopupTexts final : public language::ComponentTexts {
public:
    void setText(QObject& object, const QByteArray& designName, const QString& value, bool isWindow) const override;
};

// Translates the popup by the language file that the settings of dataFolder choose now.
void translatePopup(QWidget& popup, const std::string& dataFolder, const std::string& programFolder);

} // namespace ts::quicksearch
