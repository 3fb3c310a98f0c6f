// The window's part of the registry of units: the recorder its workflows write through,
// the dock, the choice of location and the site name of the controller on the line.
#include "ui/window/main_window.h"

#include "image/field_diff.h"
#include "provision/provision_station.h"
#include "ui/docks/registry_dock.h"
#include "ui/window/device_workflows.h"
#include "ui/window/differences_window.h"

#include <QDateTime>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zel {

namespace {
constexpr char kRegistryItem[] = "Журнал контроллеров...";
constexpr char kRegistryCaption[] = "Журнал контроллеров";
constexpr char kLocationPrompt[] = "Файл журнала, postgresql://пользователь@сервер:порт/база или none:";
constexpr char kSiteText[] = "Объект: %1";
constexpr char kInterruptedText[] = "последняя запись прервана %1";
constexpr char kNoDifferences[] = "Различий нет";
} // namespace

void TForm1::installRegistry()
{
    registry_ = new WindowRegistry({}, this);
    workflows_->setRecorder(registry_);
    connect(registry_, &WindowRegistry::recorded, this, &TForm1::showRegistryUnit);

    registryUnitLabel_ = new QLabel(StatusBar1);
    registryUnitLabel_->setObjectName(QStringLiteral("RegistryUnitLabel"));
    registryUnitLabel_->setTextFormat(Qt::PlainText);
    StatusBar1->addPermanentWidget(registryUnitLabel_);
    registryUnitLabel_->hide();

    if (QMenu* controller = menuBar()->findChild<QMenu*>(QStringLiteral("N9"))) {
        auto* item = controller->addAction(QString::fromUtf8(kRegistryItem));
        item->setObjectName(QStringLiteral("Registry1"));
        connect(item, &QAction::triggered, this, [this] {
            if (!registryDock_) {
                RegistryDockActions actions;
                actions.open = [this](const DeviceImage& image, const QString& label) {
                    ImageStepScope step(*this, label);
                    image_.setSlice(kConfigurationOffset, image.slice(kConfigurationOffset, kConfigurationSize));
                    UnpackPage(currentPage());
                    setBaselineArea(1);
                };
                actions.compareWithWindow = [this](const DeviceImage& image, const QString& title) {
                    settleCurrentPage();
                    DeviceImage other = image_;
                    other.setSlice(kConfigurationOffset, image.slice(kConfigurationOffset, kConfigurationSize));
                    differences().showFor(DifferencesWindow::Source::File, other, title);
                };
                actions.compare = [this](const DeviceImage& a, const DeviceImage& b, const QString& title) {
                    // The differences window lists against the window's own image; two
                    // stored versions are listed here, field by field, read only.
                    QStringList lines;
                    for (const FieldDifference& d : diffImages(a, b, 1))
                        lines << (d.entry ? QStringLiteral("%1 (%2): %3 -> %4").arg(d.entry->caption.trimmed(), d.entry->key, d.a, d.b)
                                          : QStringLiteral("#%1: %2 -> %3").arg(d.offset).arg(d.a, d.b));
                    auto* dialog = new QDialog(this);
                    dialog->setObjectName(QStringLiteral("RegistryCompareDialog"));
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->setWindowTitle(title);
                    auto* text = new QPlainTextEdit(dialog);
                    text->setReadOnly(true);
                    text->setPlainText(lines.isEmpty() ? QString::fromUtf8(kNoDifferences) : lines.join(QLatin1Char('\n')));
                    (new QVBoxLayout(dialog))->addWidget(text);
                    dialog->resize(600, 400);
                    dialog->show();
                };
                registryDock_ = new RegistryDock(*registry_, std::move(actions), this);
                addDockWidget(Qt::RightDockWidgetArea, registryDock_);
                registryDock_->setFloating(true);
                registryDock_->resize(760, 520);
            }
            registryDock_->show();
            registryDock_->raise();
            registry_->retry();
            registryDock_->refresh();
        });
    }
    if (QMenu* settings = menuBar()->findChild<QMenu*>(QStringLiteral("N8"))) {
        auto* item = settings->addAction(QString::fromUtf8(kRegistryItem));
        item->setObjectName(QStringLiteral("RegistrySettings1"));
        connect(item, &QAction::triggered, this, [this] {
            bool ok = false;
            const QString text = QInputDialog::getText(this, QString::fromUtf8(kRegistryCaption), QString::fromUtf8(kLocationPrompt),
                                                       QLineEdit::Normal, registry_->locationText(), &ok);
            if (!ok)
                return;
            QString error;
            if (!registry_->setLocationText(text, &error)) {
                showWarning(QString::fromUtf8(kRegistryCaption), error);
                return;
            }
            const QString unavailable = registry_->unavailableText();
            if (!unavailable.isEmpty())
                showWarning(QString::fromUtf8(kRegistryCaption), unavailable);
            if (registryDock_)
                registryDock_->refresh();
        });
    }
}

void TForm1::recordProvision(const ProvisionRecord& record)
{
    registry_->record(ProvisionRegistryEvent(record));
}

void TForm1::showRegistryUnit(const QString& imei)
{
    QStringList parts;
    const std::optional<registry::UnitRow> unit = registry_->unit(imei);
    if (unit && !unit->site.isEmpty())
        parts << QString::fromUtf8(kSiteText).arg(unit->site);
    if (unit && unit->state == registry::UnitState::Interrupted)
        parts << QString::fromUtf8(kInterruptedText)
                     .arg(QDateTime::fromMSecsSinceEpoch(unit->interruptedMs).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    const QString unavailable = registry_->unavailableText();
    if (!unavailable.isEmpty())
        parts << unavailable;
    registryUnitLabel_->setText(parts.join(QStringLiteral("; ")));
    registryUnitLabel_->setStyleSheet(unit && unit->state == registry::UnitState::Interrupted ? QStringLiteral("color: #c00000")
                                                                                             : QString());
    registryUnitLabel_->setVisible(!parts.isEmpty());
}

} // namespace zel
