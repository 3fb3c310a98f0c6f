// Shared entry point of every test executable: a QApplication so that widget tests,
// queued signals and codecs work the same everywhere (offscreen platform under ctest).
#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen is 800x600 unless told otherwise; windows are tested on a
    // desktop-sized one, as people run them.
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 900,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    // Device operations in tests record into no registry of units unless a test names one.
    if (!qEnvironmentVariableIsSet("ZEL_REGISTRY"))
        qputenv("ZEL_REGISTRY", "none");
    // zelctl speaks the language of the locale's messages: the tests read its Russian
    // texts unless a test asks for another language with --lang.
    if (qEnvironmentVariableIsSet("LC_ALL") && !qgetenv("LC_ALL").startsWith("ru"))
        qunsetenv("LC_ALL");
    if (!qEnvironmentVariableIsSet("LC_MESSAGES"))
        qputenv("LC_MESSAGES", "ru_RU.UTF-8");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
