#include "fileversion.h"

#include <QApplication>
#include <QLabel>
#include <cstring>
#include <iostream>

namespace {

bool asksForVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            return true;
        }
    }
    return false;
}

// The record in the running file, read as the main window will read it for its version label.
std::string ownVersionText()
{
    return ts::fileVersionText("/proc/self/exe");
}

} // namespace

int main(int argc, char* argv[])
{
    // Answered before QApplication exists, so it also works without a display.
    if (asksForVersion(argc, argv)) {
        std::cout << ownVersionText() << '\n';
        return 0;
    }
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Tapseek %1").arg(QString::fromStdString(ownVersionText())));
    window.setWindowTitle(QStringLiteral("Tapseek"));
    window.setMargin(24);
    window.show();
    return app.exec();
}
