// Shared entry point of every test executable: a QApplication so that widget tests,
// queued signals and codecs work the same everywhere (offscreen platform under ctest).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Device operations in tests record into no registry of units unless a test names one.
    if (!qEnvironmentVariableIsSet("ZEL_REGISTRY"))
        qputenv("ZEL_REGISTRY", "none");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
