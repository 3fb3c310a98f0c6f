// The configurator's executable: single instance, command line, main window.
#include "files/language_file.h"
#include "ui/interface_texts.h"
#include "ui/window/main_window.h"
#include "ui/qt_translations.h"
#include "ui/single_instance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

// Sets the application's names, version and icon, parses the command line and installs the
// translations, then stops when another copy is running. Only after that is the window built from
// the parsed options and the event loop entered, and the loop's result is the exit code.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(zel::texts::kApplicationTitle);
    QApplication::setApplicationDisplayName(zel::texts::kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral("1.3.24"));
    // The program icon in every size it is drawn in, for title bars and task switchers.
    QIcon programIcon;
    // Every file under the :/icons resource directory is added, so each size found there becomes
    // one entry of the same icon; with no files there the icon stays empty.
    for (const QFileInfo& picture : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        programIcon.addFile(picture.filePath());
    QApplication::setWindowIcon(programIcon);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Configurator of the ZEL470 GSM controller."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Use this serial port for this run (a device name such as "
                                                 "ttyUSB0 or any path, for example a pseudo-terminal)."),
                                  QStringLiteral("NAME"));
    QCommandLineOption simOption(QStringLiteral("simulator"),
                                 QStringLiteral("Start with the built-in simulated controller (the COM port "
                                                "dialog offers it too). --port wins when both are given."));
    QCommandLineOption traceOption(QStringLiteral("trace"),
                                   QStringLiteral("Write every frame sent to and received from the controller, with "
                                                  "time stamps and their meaning, to FILE."),
                                   QStringLiteral("FILE"));
    parser.addOption(portOption);
    parser.addOption(simOption);
    parser.addOption(traceOption);
    // QCommandLineParser::process prints and exits on --help, --version or an unknown option, so
    // the code below only runs with a command line it accepted.
    parser.process(app);

    // One language for the window, its texts and Qt's own dialogs; before any text is made.
    zel::InstallWindowTranslations(app);

    zel::SingleInstance instance(zel::SingleInstance::defaultKey());
    // A second copy shows the warning and exits with 0 without claiming the instance, so the first
    // copy keeps it; claim() is called only once no other copy was found.
    if (instance.anotherRuns()) {
        QMessageBox box(QMessageBox::Warning, zel::texts::kApplicationTitle,
                        QCoreApplication::translate("InterfaceTexts", zel::texts::kAlreadyRunning),
                        QMessageBox::Ok);
        box.exec();
        return 0;
    }
    instance.claim();

    zel::StartOptions options;
    // An absent --port or --trace leaves an empty string here, and --simulator is a plain flag
    // with no value.
    options.portName = parser.value(portOption);
    options.simulator = parser.isSet(simOption);
    options.traceFile = parser.value(traceOption);
    options.rememberLayout = true;
    zel::TForm1 window(options);
    // A second copy that was turned away brings this window to the front.
    QObject::connect(&instance, &zel::SingleInstance::anotherStarted, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
