#pragma once

#include <QString>
#include <string>

namespace ts {

// What start-up decided before the main window took over.
struct StartValues {
    std::string programFolder; // ends with "/"
    std::string dataFolder;    // ends with "/"
    std::string picturesFolder;
    QString executablePath;
    QString firstArgument;
    // Started with /developer: the window texts were written out for translators.
    bool developerMode = false;
};

} // namespace ts
