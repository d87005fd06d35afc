#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// The fetches wait in a local event loop and the image readers load their plug-ins, both of which need an
// application object; no display is needed.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
