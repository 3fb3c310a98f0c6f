#include "ui/docks/trace_dock.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zel {

namespace {
const char* const kTitle = QT_TRANSLATE_NOOP("TraceDock", "Журнал обмена");
const char* const kSaveText = QT_TRANSLATE_NOOP("TraceDock", "Сохранить...");
const char* const kClearText = QT_TRANSLATE_NOOP("TraceDock", "Очистить");
const char* const kFileText = QT_TRANSLATE_NOOP("TraceDock", "Файл журнала: %1");
const char* const kSaveCaption = QT_TRANSLATE_NOOP("TraceDock", "Сохранение журнала обмена");
const char* const kSaveFilter = QT_TRANSLATE_NOOP("TraceDock", "Текстовые файлы (*.txt);;Все файлы (*)");
const char* const kSaveError = QT_TRANSLATE_NOOP("TraceDock", "Невозможно сохранить файл");
} // namespace

TraceDock::TraceDock(std::shared_ptr<TraceLog> log, QWidget* parent)
    : QDockWidget(QCoreApplication::translate("TraceDock", kTitle), parent), log_(std::move(log))
{
    setObjectName("TraceDock");
    setAllowedAreas(Qt::NoDockWidgetArea); // the main window has no room to spare
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetMovable);

    auto* body = new QWidget(this);
    TraceText = new QPlainTextEdit(body);
    TraceText->setObjectName("TraceText");
    TraceText->setReadOnly(true);
    TraceText->setLineWrapMode(QPlainTextEdit::NoWrap);
    TraceText->setMaximumBlockCount(TraceLog::kDefaultKeptLines);
    TraceText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    TraceText->setUndoRedoEnabled(false);

    TraceFileLabel = new QLabel(body);
    TraceFileLabel->setObjectName("TraceFileLabel");
    TraceFileLabel->setTextFormat(Qt::PlainText);
    const QString file = log_->filePath();
    TraceFileLabel->setText(file.isEmpty() ? QString() : QCoreApplication::translate("TraceDock", kFileText).arg(file));
    TraceFileLabel->setVisible(!file.isEmpty());

    SaveButton = new QPushButton(QCoreApplication::translate("TraceDock", kSaveText), body);
    SaveButton->setObjectName("SaveButton");
    ClearButton = new QPushButton(QCoreApplication::translate("TraceDock", kClearText), body);
    ClearButton->setObjectName("ClearButton");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(TraceFileLabel, 1);
    buttons->addStretch(0);
    buttons->addWidget(SaveButton);
    buttons->addWidget(ClearButton);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(TraceText, 1);
    layout->addLayout(buttons);
    setWidget(body);
    resize(900, 360);

    connect(SaveButton, &QPushButton::clicked, this, &TraceDock::saveClicked);
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        log_->clearKept();
        TraceText->clear();
    });

    // Lines come from the link threads; the notice crosses to this thread through the
    // application object, and the weak pointer is only looked at here. The lines of half
    // a second go in together: one line at a time would lay the text out and
    // paint it some twenty times a second while the monitor runs.
    pullTimer_.setSingleShot(true);
    pullTimer_.setInterval(500);
    connect(&pullTimer_, &QTimer::timeout, this, &TraceDock::pull);
    QPointer<TraceDock> self(this);
    log_->setNotifier([self] {
        QMetaObject::invokeMethod(qApp, [self] {
            if (self && !self->pullTimer_.isActive())
                self->pullTimer_.start();
        }, Qt::QueuedConnection);
    });
}

TraceDock::~TraceDock()
{
    log_->setNotifier({});
}

void TraceDock::open()
{
    log_->setEnabled(true);
    setFloating(true);
    show();
    raise();
    reload();
}

void TraceDock::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    reload();
}

void TraceDock::reload()
{
    log_->notified();
    qint64 last = 0;
    const QStringList lines = log_->linesAfter(0, &last);
    TraceText->setPlainText(lines.join(QLatin1Char('\n')));
    TraceText->verticalScrollBar()->setValue(TraceText->verticalScrollBar()->maximum());
    shown_ = last;
}

void TraceDock::pull()
{
    log_->notified();
    if (!isVisible())
        return; // shown whole on the next showing
    qint64 last = shown_;
    const QStringList lines = log_->linesAfter(shown_, &last);
    shown_ = last;
    if (lines.isEmpty())
        return;
    QScrollBar* bar = TraceText->verticalScrollBar();
    // Follow the end unless the user scrolled back to read.
    const bool atEnd = bar->value() >= bar->maximum() - 2;
    TraceText->appendPlainText(lines.join(QLatin1Char('\n')));
    if (atEnd)
        bar->setValue(bar->maximum());
}

bool TraceDock::save(const QString& path, QString* error) const
{
    return log_->saveKept(path, error);
}

void TraceDock::saveClicked()
{
    QString path;
    if (askSavePath) {
        path = askSavePath();
    } else {
        path = QFileDialog::getSaveFileName(this, QCoreApplication::translate("TraceDock", kSaveCaption), QStringLiteral("trace.txt"),
                                            QCoreApplication::translate("TraceDock", kSaveFilter));
    }
    if (path.isEmpty())
        return;
    QString error;
    if (save(path, &error))
        return;
    ShowSaveFailure(this, QCoreApplication::translate("TraceDock", kSaveCaption), QCoreApplication::translate("TraceDock", kSaveError), error, warn);
}

void ShowSaveFailure(QWidget* parent, const QString& caption, const QString& text, const QString& reason,
                     const std::function<void(const QString&, const QString&)>& warn)
{
    if (warn) {
        warn(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(reason);
    box.exec();
}

} // namespace zel
