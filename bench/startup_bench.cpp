// How long the configurator takes from process start to its first painted window, next
// to a minimal Qt window (a benchmark, not a test): time the two as whole processes.
//
// Usage: zel_startup_bench window|minimal   (a display or QT_QPA_PLATFORM=offscreen)
// Runs in a fresh temporary directory so that no ZELConfig.cfg or lng.txt of the caller
// is read; the window's port is left unset ("NC"), its start timer off.

#include "ui/window/main_window.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Quits once the window (or anything in it) has painted for the first time.
class FirstPaint : public QObject {
public:
    QWidget* window = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && w && window && (w == window || window->isAncestorOf(w)) && !done_) {
            done_ = true;
            // Start-up ends here: leave at once, without the window's teardown (which
            // waits for a port search under way to give up its ports).
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "window") != 0 && std::strcmp(argv[1], "minimal") != 0)) {
        std::fprintf(stderr, "usage: zel_startup_bench window|minimal\n");
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    FirstPaint first;
    std::unique_ptr<QMainWindow> window;
    if (std::strcmp(argv[1], "window") == 0) {
        zel::StartOptions options;
        options.startTimer = false;
        window = std::make_unique<zel::TForm1>(options);
    } else {
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("Файл"));
        window->setCentralWidget(new QLabel(QStringLiteral("ZEL470")));
        window->resize(925, 572);
    }
    first.window = window.get();
    app.installEventFilter(&first);
    window->show();
    return app.exec();
}
