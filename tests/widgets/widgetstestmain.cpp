#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Widgets need an application object; no display is needed.
int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
