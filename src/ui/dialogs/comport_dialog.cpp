/*
 * Runs the port-choice dialog, where a drop-down and a multi-column list show the same rows in the
 * same order. showPorts builds those rows from the lister's ports, adds the port in use when it is
 * missing, and puts the simulator entry last. A one-second timer asks the lister again and
 * rebuilds only on a change, never during a probe. startProbe runs ProbePort on a QThread and
 * posts results back through queued calls into probeStarted, probeDone and finally probeEnded.
 * cancel_ is the only member that thread reads. Closing and destruction wait for the thread first.
 */
#include "ui/dialogs/comport_dialog.h"

#include "link/serial_port.h"
#include "sim/sim_host.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

namespace zel {

namespace {

const char* const kPortCaption = QT_TRANSLATE_NOOP("ComportDialog", "Порт:");
const char* const kFindText = QT_TRANSLATE_NOOP("ComportDialog", "Найти контроллер");
const char* const kColumnTitles[] = {QT_TRANSLATE_NOOP("ComportDialog", "Порт"), QT_TRANSLATE_NOOP("ComportDialog", "Описание"), QT_TRANSLATE_NOOP("ComportDialog", "Изготовитель"), QT_TRANSLATE_NOOP("ComportDialog", "Серийный номер"), QT_TRANSLATE_NOOP("ComportDialog", "Результат поиска")};
const char* const kSimulatorDescription = QT_TRANSLATE_NOOP("ComportDialog", "Встроенный симулятор контроллера");
const char* const kSimulatorUnavailableDescription = QT_TRANSLATE_NOOP("ComportDialog", "Недоступен на этой платформе");
const char* const kSimulatorUnavailableText = QT_TRANSLATE_NOOP("ComportDialog", "Симулятор недоступен на этой платформе");
const char* const kProbingText = QT_TRANSLATE_NOOP("ComportDialog", "Проверка %1 (%2 из %3)...");
const char* const kFoundText = QT_TRANSLATE_NOOP("ComportDialog", "Контроллер найден: %1");
const char* const kNotFoundText = QT_TRANSLATE_NOOP("ComportDialog", "Контроллер не найден");
const char* const kCancelledText = QT_TRANSLATE_NOOP("ComportDialog", "Поиск прерван");
const char* const kPortCancelledText = QT_TRANSLATE_NOOP("ComportDialog", "Прервано");
const char* const kNotRememberedText =
    QT_TRANSLATE_NOOP("ComportDialog", "Порт будет использоваться до закрытия программы, но не запомнится: в файле настроек помещается имя до 7 знаков "
    "(например, ttyUSB0).");

} // namespace

QString TFormCOMPortConfig::simulatorEntry()
{
    // Translated at each use: a text kept from the first call would keep the language
    // of that moment.
    return QCoreApplication::translate("ComportDialog", "Симулятор");
}

// Lists the platform ports afresh at each call; unlike the dialog, it never adds the port in use.
QStringList TFormCOMPortConfig::availablePortNames()
{
    QStringList names;
    for (const SerialPortDescription& d : ListSerialPorts())
        names << d.name;
    names << simulatorEntry();
    return names;
}

TFormCOMPortConfig::TFormCOMPortConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormCOMPortConfig");
    // Laid out for the main window's font: take it rather than the desktop default.
    setAttribute(Qt::WA_WindowPropagation);
    setModal(true);

    auto* portCaption = new QLabel(QCoreApplication::translate("ComportDialog", kPortCaption), this);
    portCaption->setObjectName("LabelPort");
    ComComboBox1 = new QComboBox(this);
    ComComboBox1->setObjectName("ComComboBox1");
    // A port the platform does not list (a pseudo-terminal, a link under /dev/serial) is typed in.
    ComComboBox1->setEditable(true);
    // NoInsert keeps typed names out of the drop-down, so its rows stay one-to-one with PortList's
    // rows. The index-based syncing below relies on that.
    ComComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComComboBox1->setMinimumWidth(165);
    portCaption->setBuddy(ComComboBox1);

    PortList = new QTreeWidget(this);
    PortList->setObjectName("PortList");
    PortList->setRootIsDecorated(false);
    PortList->setUniformRowHeights(true);
    PortList->setColumnCount(kColumnCount);
    QStringList titles;
    for (const char* t : kColumnTitles)
        titles << QCoreApplication::translate("ComportDialog", t);
    PortList->setHeaderLabels(titles);
    PortList->header()->setStretchLastSection(true);
    PortList->header()->setSectionResizeMode(QHeaderView::Interactive);
    PortList->setColumnWidth(ColumnName, 120);
    PortList->setColumnWidth(ColumnDescription, 210);
    PortList->setColumnWidth(ColumnManufacturer, 90);
    PortList->setColumnWidth(ColumnSerial, 100);

    ButtonFind = new QPushButton(QCoreApplication::translate("ComportDialog", kFindText), this);
    ButtonFind->setObjectName("ButtonFind");
    ButtonFind->setAutoDefault(false);
    ButtonFind->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ProbeProgress = new QProgressBar(this);
    ProbeProgress->setObjectName("ProbeProgress");
    ProbeProgress->setTextVisible(false);
    ProbeProgress->setRange(0, 1);
    ProbeProgress->setValue(0);
    ProbeProgress->setVisible(false);
    ProbeStatus = new QLabel(this);
    ProbeStatus->setObjectName("ProbeStatus");
    ProbeStatus->setTextFormat(Qt::PlainText); // names ports and devices
    RememberHint = new QLabel(QCoreApplication::translate("ComportDialog", kNotRememberedText), this);
    RememberHint->setObjectName("RememberHint");
    RememberHint->setWordWrap(true);
    RememberHint->setVisible(false);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(portCaption);
    top->addWidget(ComComboBox1, 1);
    auto* probeRow = new QHBoxLayout;
    probeRow->addWidget(ButtonFind, 0, Qt::AlignLeft);
    probeRow->addWidget(ProbeProgress, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RememberHint);
    layout->addWidget(PortList, 1);
    layout->addLayout(probeRow);
    layout->addWidget(ProbeStatus);
    layout->addLayout(buttons);
    resize(780, 320);

    connect(Button1, &QPushButton::clicked, this, &TFormCOMPortConfig::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCOMPortConfig::Button2Click);
    connect(ButtonFind, &QPushButton::clicked, this, &TFormCOMPortConfig::startProbe);
    // The list and the drop-down show the same ports in the same order.
    connect(ComComboBox1, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Blocking the list keeps this change from bouncing back through the list's own handler.
        const QSignalBlocker block(PortList);
        PortList->setCurrentItem(row >= 0 ? PortList->topLevelItem(row) : nullptr);
    });
    connect(PortList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            ComComboBox1->setCurrentIndex(PortList->indexOfTopLevelItem(item));
    });
    connect(ComComboBox1, &QComboBox::currentTextChanged, this, &TFormCOMPortConfig::updateRememberHint);
    connect(PortList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!probing())
            Button1Click();
    });

    lister_ = [] { return ListSerialPorts(); };
    factory_ = [](const QString& name) { return std::make_unique<SerialBytePort>(name); };
    linkTexts_ = DefaultLinkStatusTexts();
    // Adapters come and go while the dialog is open; asking once a second is enough to
    // follow a hand plugging one in.
    refresh_.setInterval(kRefreshIntervalMs);
    connect(&refresh_, &QTimer::timeout, this, &TFormCOMPortConfig::refreshPorts);
    refresh_.start();
    // Called at once so the dialog opens with rows instead of waiting for the first tick. shown_
    // is still empty then, which forces the first build even when the lister finds no ports.
    refreshPorts();
}

TFormCOMPortConfig::~TFormCOMPortConfig()
{
    // The probe thread's lambda holds this pointer, so the thread must end before the dialog's
    // members go.
    stopProbeAndWait();
}

void TFormCOMPortConfig::setPorts(const QStringList& ports, const QString& current)
{
    current_ = current;
    QList<SerialPortDescription> list;
    // The simulator name is dropped because showPorts appends its own simulator row. The other
    // names get a row with no details besides the name.
    for (const QString& name : ports)
        if (name != simulatorEntry())
            list << SerialPortDescription{name, {}, {}, {}, {}, {}, {}};
    // Kept as lastListed_, so the next refresh rebuilds only when the lister's answer differs from
    // this list.
    lastListed_ = list;
    showPorts(list, current_);
}

void TFormCOMPortConfig::setCurrentPort(const QString& current)
{
    current_ = current;
    // With no lister, the list holds just the port in use, if there is one, and the simulator.
    lastListed_ = lister_ ? lister_() : QList<SerialPortDescription>{};
    showPorts(lastListed_, current_);
}

void TFormCOMPortConfig::setPortLister(PortLister lister)
{
    lister_ = std::move(lister);
    // While probing, the new lister is only stored; refreshPorts uses it once the probe is over.
    if (!probing()) {
        lastListed_ = lister_ ? lister_() : QList<SerialPortDescription>{};
        showPorts(lastListed_);
    }
}

void TFormCOMPortConfig::setPortFactory(std::function<std::unique_ptr<BytePort>(const QString&)> factory)
{
    factory_ = std::move(factory);
}

void TFormCOMPortConfig::refreshPorts()
{
    // A probe works through the rows it was started with.
    if (probing() || !lister_)
        return;
    QList<SerialPortDescription> listed = lister_();
    // The shown_ check forces a build when nothing has been shown yet, even if the lister's answer
    // equals an empty lastListed_.
    if (!shown_.isEmpty() && listed == lastListed_)
        return;
    lastListed_ = listed;
    showPorts(listed);
    emit portsRefreshed();
}

QStringList TFormCOMPortConfig::listedNames() const
{
    QStringList names;
    for (const SerialPortDescription& d : shown_)
        names << d.name;
    return names;
}

int TFormCOMPortConfig::rowOf(const QString& name) const
{
    for (int i = 0; i < shown_.size(); ++i)
        if (shown_[i].name == name)
            return i;
    // Returns -1 for a name not among the rows, which topLevelItem turns into no item for the
    // callers here.
    return -1;
}

void TFormCOMPortConfig::showPorts(const QList<SerialPortDescription>& ports, const QString& prefer)
{
    // With no preference the current combo text is kept, including a name the user is typing.
    const QString selected = prefer.isEmpty() ? ComComboBox1->currentText() : prefer;
    // A name the user typed (not one of the rows) stays; a row that went falls back.
    const bool typed = prefer.isEmpty() && !selected.isEmpty() && ComComboBox1->findText(selected) < 0;
    QList<SerialPortDescription> rows = ports;
    const bool listed = std::any_of(rows.begin(), rows.end(), [this](const auto& d) { return d.name == current_; });
    // The port in use is added first when the lister misses it, so it is always among the rows.
    // The simulator is never added twice this way.
    if (!listed && !current_.isEmpty() && current_ != simulatorEntry())
        rows.insert(0, SerialPortDescription{current_, {}, {}, {}, {}, {}, {}});
    // The simulator row is always last, so rows is never empty after this. Its description says
    // whether SimHost reports the simulator available.
    const char* simulatorText = sim::SimHost::available() ? kSimulatorDescription : kSimulatorUnavailableDescription;
    rows << SerialPortDescription{simulatorEntry(), {}, QCoreApplication::translate("ComportDialog", simulatorText), {}, {}, {}, {}};
    shown_ = rows;

    // Signals stay blocked while rebuilding, so neither the sync lambdas nor updateRememberHint
    // see the half-built states. The hint is updated once at the end instead.
    const QSignalBlocker blockCombo(ComComboBox1);
    const QSignalBlocker blockList(PortList);
    ComComboBox1->clear();
    PortList->clear();
    for (int row = 0; row < rows.size(); ++row) {
        const SerialPortDescription& d = rows[row];
        ComComboBox1->addItem(d.name);
        auto* item = new QTreeWidgetItem(PortList);
        item->setText(ColumnName, d.name);
        item->setText(ColumnDescription, d.description);
        item->setText(ColumnManufacturer, d.manufacturer);
        item->setText(ColumnSerial, d.serialNumber);
        QString tip = d.location.isEmpty() ? d.name : d.location;
        if (!d.vendorId.isEmpty())
            tip += QStringLiteral("\nVID:PID %1:%2").arg(d.vendorId, d.productId);
        item->setToolTip(ColumnName, tip);
        item->setToolTip(ColumnDescription, d.description);
        // A port that stays listed keeps its earlier probe result, because results_ is keyed by
        // name, not by row.
        showProbeResult(row);
    }
    // The selection falls back from the kept or preferred name, to the port in use, to the first
    // row. Example: if COM3 was selected and unplugged while COM1 is in use, COM1 is selected.
    int at = rowOf(selected);
    if (at < 0)
        at = rowOf(current_);
    if (at < 0 && !rows.isEmpty())
        at = 0;
    ComComboBox1->setCurrentIndex(at);
    PortList->setCurrentItem(at >= 0 ? PortList->topLevelItem(at) : nullptr);
    // A name being typed survives the list following the adapters.
    if (typed && rowOf(selected) < 0)
        ComComboBox1->setEditText(selected);
    updateRememberHint();
}

void TFormCOMPortConfig::updateRememberHint()
{
    const QString name = ComComboBox1->currentText().trimmed();
    // The hint shows only when a remembers callback is set and it says no for a non-empty trimmed
    // name.
    RememberHint->setVisible(remembers && !name.isEmpty() && !remembers(name));
}

void TFormCOMPortConfig::showProbeResult(int row)
{
    QTreeWidgetItem* item = PortList->topLevelItem(row);
    if (!item)
        return;
    // Rows and shown_ are rebuilt together, so a row that has an item also has a description.
    const auto it = results_.constFind(shown_[row].name);
    QString text;
    QColor colour;
    if (it != results_.constEnd()) {
        // No result gives an empty cell, and a cancelled port shows the fixed cancelled text
        // instead of the probe's text. Only a found controller is coloured.
        text = it->outcome == ProbeOutcome::Cancelled ? QCoreApplication::translate("ComportDialog", kPortCancelledText) : it->text;
        if (it->outcome == ProbeOutcome::Found)
            colour = QColor(0, 0, 255);
    }
    item->setText(ColumnProbe, text);
    item->setToolTip(ColumnProbe, text);
    item->setForeground(ColumnProbe, colour.isValid() ? QBrush(colour) : QBrush());
}

void TFormCOMPortConfig::startProbe()
{
    if (probing())
        return;
    // Only the listed names are probed, in row order, skipping the simulator. Their old results
    // are removed, while results for other names stay.
    probeNames_.clear();
    for (const SerialPortDescription& d : shown_)
        if (d.name != simulatorEntry())
            probeNames_ << d.name;
    for (const QString& name : probeNames_)
        results_.remove(name);
    for (int row = 0; row < shown_.size(); ++row)
        showProbeResult(row);
    cancel_.store(false);
    probeDoneCount_ = 0;
    // The range always has at least one step, since a 0..0 range would turn the bar into a busy
    // indicator when only the simulator is listed.
    ProbeProgress->setRange(0, std::max<int>(1, int(probeNames_.size())));
    ProbeProgress->setValue(0);
    ProbeProgress->setVisible(true);
    ProbeStatus->clear();
    // OK and the drop-down stay disabled for the whole run; Cancel remains usable to stop it.
    ButtonFind->setEnabled(false);
    Button1->setEnabled(false);
    ComComboBox1->setEnabled(false);

    // These copies are taken so the thread never reads members the GUI thread may change; cancel_
    // is atomic and is the only flag the two threads share.
    const QStringList names = probeNames_;
    const auto factory = factory_;
    const QStringList texts = linkTexts_;
    probeThread_ = QThread::create([this, names, factory, texts] {
        for (int i = 0; i < names.size() && !cancel_.load(); ++i) {
            // Queued onto the dialog's thread, so every widget change happens on the GUI thread,
            // in the order the ports are probed.
            QMetaObject::invokeMethod(this, [this, i] { probeStarted(i); }, Qt::QueuedConnection);
            ProbeResult result;
            // A factory that gives no port leaves a default ProbeResult for that name.
            if (std::unique_ptr<BytePort> port = factory(names[i]))
                result = ProbePort(*port, &cancel_, texts);
            QMetaObject::invokeMethod(this, [this, i, result] { probeDone(i, result); }, Qt::QueuedConnection);
        }
    });
    probeThread_->setObjectName(QStringLiteral("PortProbe"));
    // Queued, so probeEnded runs on the GUI thread after the probe's earlier queued calls.
    connect(probeThread_, &QThread::finished, this, &TFormCOMPortConfig::probeEnded, Qt::QueuedConnection);
    probeThread_->start();
}

void TFormCOMPortConfig::probeStarted(int index)
{
    if (index >= probeNames_.size())
        return;
    const QString& name = probeNames_[index];
    ProbeStatus->setText(QCoreApplication::translate("ComportDialog", kProbingText).arg(name).arg(index + 1).arg(probeNames_.size()));
    if (QTreeWidgetItem* item = PortList->topLevelItem(rowOf(name)))
        item->setText(ColumnProbe, linkText(linkTexts_, TextIdentifying));
}

void TFormCOMPortConfig::probeDone(int index, const ProbeResult& result)
{
    if (index >= probeNames_.size())
        return;
    results_.insert(probeNames_[index], result);
    showProbeResult(rowOf(probeNames_[index]));
    // Counts completions rather than using the index, so the bar shows how many ports are done.
    ProbeProgress->setValue(++probeDoneCount_);
}

void TFormCOMPortConfig::probeEnded()
{
    // stopProbeAndWait may already have waited for and deleted the thread. In that case this
    // queued call finds nothing to do.
    if (!probeThread_)
        return;
    // finished is emitted from the thread just before it stops, so wait() must come before delete.
    probeThread_->wait();
    delete probeThread_;
    probeThread_ = nullptr;
    const bool cancelled = cancel_.load();
    for (const QString& name : probeNames_) {
        // Ports left without a result, or marked cancelled by ProbePort, are repainted, and on
        // cancel the ones without a result are marked Cancelled. Example: cancelling during the
        // second of four ports leaves at least the last two Cancelled.
        if (!results_.contains(name) || results_.value(name).outcome == ProbeOutcome::Cancelled) {
            if (cancelled)
                results_.insert(name, ProbeResult{ProbeOutcome::Cancelled, {}, {}});
            showProbeResult(rowOf(name));
        }
    }
    QString found;
    // The first found port in probe order wins, even when later ports also answered.
    for (const QString& name : probeNames_) {
        if (results_.value(name).outcome == ProbeOutcome::Found) {
            found = name;
            break;
        }
    }
    if (!found.isEmpty()) {
        // This combo change reaches the list through the sync lambda, which selects the same row
        // there.
        ComComboBox1->setCurrentIndex(rowOf(found));
        ProbeStatus->setText(QCoreApplication::translate("ComportDialog", kFoundText).arg(found));
    } else {
        ProbeStatus->setText(QCoreApplication::translate("ComportDialog", cancelled ? kCancelledText : kNotFoundText));
    }
    ButtonFind->setEnabled(true);
    Button1->setEnabled(true);
    ComComboBox1->setEnabled(true);
    emit probeFinished();
}

void TFormCOMPortConfig::cancelProbe()
{
    cancel_.store(true);
}

void TFormCOMPortConfig::stopProbeAndWait()
{
    if (!probeThread_)
        return;
    // Unlike probeEnded, this marks no results and does not emit probeFinished.
    cancel_.store(true);
    probeThread_->wait();
    delete probeThread_;
    probeThread_ = nullptr;
    ButtonFind->setEnabled(true);
    Button1->setEnabled(true);
    ComComboBox1->setEnabled(true);
}

void TFormCOMPortConfig::Button1Click()
{
    if (probing())
        return;
    const QString chosen = ComComboBox1->currentText().trimmed();
    if (chosen.isEmpty())
        return;
    // Without the simulator in this build, say so rather than that a port failed to open.
    const bool simulatorMissing = chosen == simulatorEntry() && !sim::SimHost::available();
    // An unset acceptPort counts as a failure, so without one OK never closes the dialog.
    const bool open = !simulatorMissing && acceptPort && acceptPort(chosen);
    if (open) {
        accept();
        return;
    }
    const QString text = simulatorMissing ? QCoreApplication::translate("ComportDialog", kSimulatorUnavailableText) : errorText_;
    if (warn) {
        warn(windowTitle(), text);
    } else {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText); // the text may come from the language file
        box.exec();
    }
}

void TFormCOMPortConfig::Button2Click()
{
    // During a probe, the first Cancel only stops the probe and the dialog stays open to show the
    // result.
    if (probing()) {
        cancelProbe();
        return;
    }
    reject();
}

void TFormCOMPortConfig::reject()
{
    // Closing while a probe runs: it ends with the exchange under way (a fraction of a
    // second) before the window may touch the port again.
    stopProbeAndWait();
    QDialog::reject();
}

} // namespace zel
