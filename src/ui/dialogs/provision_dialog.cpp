/*
 * Runs a batch programming session: the user picks a base configuration, a CSV of per-unit values,
 * an optional journal, a password and ticked ports, and Start loads a ProvisionPlan, prepares the
 * journal and hands both to a ProvisionStation. The station's event callbacks only emit the
 * worker* signals, which queued connections deliver to the on* slots on the dialog's thread. Those
 * slots keep the units table, the per-port maps portRow_ and portText_, the journal errors and the
 * counters in step, and each one rebuilds the status label. A run lasts exactly while station_ is
 * set: onAllEnded waits for and drops the station, re-enables the inputs and emits runFinished,
 * and until then reject and closeEvent refuse to close the dialog.
 */
#include "ui/dialogs/provision_dialog.h"


#include <QCoreApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace zel {

namespace {

// Source texts are only marked here; each use translates them with the "ProvisionDialog" context,
// which must match the one given to QT_TRANSLATE_NOOP.
const char* const kCaption = QT_TRANSLATE_NOOP("ProvisionDialog", "Пакетное программирование");
const char* const kStateWaiting = QT_TRANSLATE_NOOP("ProvisionDialog", "Ожидание");
const char* const kStateProgramming = QT_TRANSLATE_NOOP("ProvisionDialog", "Программирование");
const char* const kStateDone = QT_TRANSLATE_NOOP("ProvisionDialog", "Готово");
const char* const kStateFailed = QT_TRANSLATE_NOOP("ProvisionDialog", "Ошибка");
constexpr int kShownErrors = 20; // more would not fit a message box

// Gives the text shown after a port's name in the status label. Finished yields an empty string,
// which onPortState takes as a request to drop the port's line. The trailing return covers values
// outside the enum, since onPortState builds the state from a plain int.
QString portStateText(ProvisionPortState state)
{
    switch (state) {
    case ProvisionPortState::WaitingForController: return QCoreApplication::translate("ProvisionDialog", "ожидание контроллера");
    case ProvisionPortState::Programming: return QCoreApplication::translate("ProvisionDialog", "программирование");
    case ProvisionPortState::WaitingForRemoval: return QCoreApplication::translate("ProvisionDialog", "ожидание отключения контроллера");
    case ProvisionPortState::Finished: return {};
    }
    return {};
}

// A read-only table item: enabled and selectable but not editable. The tooltip repeats the text so
// details cut off by the column width can still be read. The table owns the item once setItem
// takes it.
QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

} // namespace

// Every widget gets a fixed object name. The file rows and check boxes sit beside the ports box,
// above the units table, with the status label and the buttons at the bottom.
ProvisionDialog::ProvisionDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("ProvisionDialog");
    setWindowTitle(QCoreApplication::translate("ProvisionDialog", kCaption));
    setModal(true);
    resize(780, 560);

    // Adds one row to the grid: a label, a line edit and a "..." button. The created widgets are
    // stored through the out-pointers into the matching public members. The label is the edit's
    // buddy, so its mnemonic moves focus to the edit.
    auto fileRow = [this](QGridLayout* grid, int row, const QString& caption, const char* editName, const char* buttonName,
                          QLineEdit** edit, QPushButton** button) {
        auto* label = new QLabel(caption, this);
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QString::fromLatin1(editName));
        label->setBuddy(*edit);
        *button = new QPushButton(QStringLiteral("..."), this);
        (*button)->setObjectName(QString::fromLatin1(buttonName));
        (*button)->setFixedWidth(32);
        grid->addWidget(label, row, 0);
        grid->addWidget(*edit, row, 1);
        grid->addWidget(*button, row, 2);
    };
    auto* files = new QGridLayout;
    fileRow(files, 0, QCoreApplication::translate("ProvisionDialog", "Базовая конфигурация:"), "EditBaseFile", "ButtonBaseFile", &EditBaseFile, &ButtonBaseFile);
    fileRow(files, 1, QCoreApplication::translate("ProvisionDialog", "Значения контроллеров (CSV):"), "EditUnitsFile", "ButtonUnitsFile", &EditUnitsFile,
            &ButtonUnitsFile);
    fileRow(files, 2, QCoreApplication::translate("ProvisionDialog", "Журнал (CSV):"), "EditJournalFile", "ButtonJournalFile", &EditJournalFile,
            &ButtonJournalFile);
    auto* passwordLabel = new QLabel(QCoreApplication::translate("ProvisionDialog", "Пароль контроллеров:"), this);
    EditPassword = new QLineEdit(this);
    EditPassword->setObjectName("EditPassword");
    // Start passes the password to the station, converted to CP1251, only when it is non-empty.
    // Otherwise settings.password keeps its default.
    EditPassword->setMaxLength(8);
    passwordLabel->setBuddy(EditPassword);
    files->addWidget(passwordLabel, 3, 0);
    files->addWidget(EditPassword, 3, 1);

    auto* portsBox = new QGroupBox(QCoreApplication::translate("ProvisionDialog", "Порты"), this);
    ListPorts = new QListWidget(portsBox);
    ListPorts->setObjectName("ListPorts");
    ListPorts->setMaximumHeight(110);
    EditPortPath = new QLineEdit(portsBox);
    EditPortPath->setObjectName("EditPortPath");
    EditPortPath->setPlaceholderText(QCoreApplication::translate("ProvisionDialog", "Имя или путь порта"));
    ButtonAddPort = new QPushButton(QCoreApplication::translate("ProvisionDialog", "Добавить"), portsBox);
    ButtonAddPort->setObjectName("ButtonAddPort");
    auto* addRowLayout = new QHBoxLayout;
    addRowLayout->addWidget(EditPortPath);
    addRowLayout->addWidget(ButtonAddPort);
    auto* portsLayout = new QVBoxLayout(portsBox);
    portsLayout->addWidget(ListPorts);
    portsLayout->addLayout(addRowLayout);

    CheckBoxWait = new QCheckBox(QCoreApplication::translate("ProvisionDialog", "Ожидать подключения следующих контроллеров"), this);
    CheckBoxWait->setObjectName("CheckBoxWait");
    CheckBoxRestart = new QCheckBox(QCoreApplication::translate("ProvisionDialog", "Перезапускать контроллеры после программирования"), this);
    CheckBoxRestart->setObjectName("CheckBoxRestart");
    // Restart is ticked when the dialog opens; Wait is not.
    CheckBoxRestart->setChecked(true);

    // ColumnCount is the enum's last value, so the table has exactly the four named columns.
    TableUnits = new QTableWidget(0, ColumnCount, this);
    TableUnits->setObjectName("TableUnits");
    TableUnits->setHorizontalHeaderLabels(
        {QStringLiteral("IMEI"), QCoreApplication::translate("ProvisionDialog", "Порт"), QCoreApplication::translate("ProvisionDialog", "Состояние"), QCoreApplication::translate("ProvisionDialog", "Сведения")});
    TableUnits->verticalHeader()->setVisible(false);
    TableUnits->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableUnits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The IMEI and port columns fit their contents, the state column has a fixed 190 px for the
    // progress bar, and the details column takes the rest of the width.
    TableUnits->horizontalHeader()->setSectionResizeMode(ColumnImei, QHeaderView::ResizeToContents);
    TableUnits->horizontalHeader()->setSectionResizeMode(ColumnPort, QHeaderView::ResizeToContents);
    TableUnits->setColumnWidth(ColumnState, 190);
    TableUnits->horizontalHeader()->setStretchLastSection(true);

    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName("LabelStatus");
    LabelStatus->setTextFormat(Qt::PlainText); // port names and device texts
    LabelStatus->setWordWrap(true);

    ButtonStart = new QPushButton(QCoreApplication::translate("ProvisionDialog", "Старт"), this);
    ButtonStart->setObjectName("ButtonStart");
    ButtonStop = new QPushButton(QCoreApplication::translate("ProvisionDialog", "Стоп"), this);
    ButtonStop->setObjectName("ButtonStop");
    ButtonStop->setEnabled(false);
    ButtonClose = new QPushButton(QCoreApplication::translate("ProvisionDialog", "Закрыть"), this);
    ButtonClose->setObjectName("ButtonClose");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LabelStatus, 1);
    buttons->addWidget(ButtonStart);
    buttons->addWidget(ButtonStop);
    buttons->addWidget(ButtonClose);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(files);
    left->addWidget(CheckBoxWait);
    left->addWidget(CheckBoxRestart);
    left->addStretch(1);
    // With stretch factors 3 and 2, the file rows take three fifths of the top row's spare width
    // and the ports box two fifths. The table's factor of 1 gives it all spare height.
    top->addLayout(left, 3);
    top->addWidget(portsBox, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TableUnits, 1);
    layout->addLayout(buttons);

    // Enter must never start a batch (it adds a port in the port edit), so no button
    // is the default one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(ButtonBaseFile, &QPushButton::clicked, this, &ProvisionDialog::browseBase);
    connect(ButtonUnitsFile, &QPushButton::clicked, this, &ProvisionDialog::browseUnits);
    connect(ButtonJournalFile, &QPushButton::clicked, this, &ProvisionDialog::browseJournal);
    connect(ButtonAddPort, &QPushButton::clicked, this, &ProvisionDialog::addPortPath);
    connect(EditPortPath, &QLineEdit::returnPressed, this, &ProvisionDialog::addPortPath);
    connect(ButtonStart, &QPushButton::clicked, this, &ProvisionDialog::Start);
    connect(ButtonStop, &QPushButton::clicked, this, &ProvisionDialog::Stop);
    // Close goes through the overridden reject, so it is refused during a run just as the window's
    // close button is.
    connect(ButtonClose, &QPushButton::clicked, this, &ProvisionDialog::reject);

    // Emitted on the workers' threads; handled here, in order.
    connect(this, &ProvisionDialog::workerReport, this, &ProvisionDialog::onReport, Qt::QueuedConnection);
    connect(this, &ProvisionDialog::workerProgress, this, &ProvisionDialog::onProgress, Qt::QueuedConnection);
    connect(this, &ProvisionDialog::workerPortState, this, &ProvisionDialog::onPortState, Qt::QueuedConnection);
    connect(this, &ProvisionDialog::workerUnitStarted, this, &ProvisionDialog::onUnitStarted, Qt::QueuedConnection);
    connect(this, &ProvisionDialog::workerUnitFinished, this, &ProvisionDialog::onUnitFinished, Qt::QueuedConnection);
    connect(this, &ProvisionDialog::workerAllEnded, this, &ProvisionDialog::onAllEnded, Qt::QueuedConnection);
}

// Resetting in the body ends the station while three things are still alive: the dialog, whose
// signals its callbacks emit; the plan, given to it by reference; and the journal, given to it as
// a pointer.
ProvisionDialog::~ProvisionDialog()
{
    // The workers finish the controllers they are writing before the dialog goes.
    station_.reset();
}

// Ports are matched by the name they are opened by, which is stored in Qt::UserRole. A repeated
// name keeps its first shown text; the repeated call can tick the entry but never unticks it. A
// new entry's shown text is recorded in portShown_, so table rows and status lines show it instead
// of the raw name.
void ProvisionDialog::addPort(const QString& shown, const QString& name, bool ticked)
{
    for (int i = 0; i < ListPorts->count(); ++i)
        if (ListPorts->item(i)->data(Qt::UserRole).toString() == name) {
            if (ticked)
                ListPorts->item(i)->setCheckState(Qt::Checked);
            return;
        }
    portShown_[name] = shown;
    auto* item = new QListWidgetItem(shown, ListPorts);
    item->setData(Qt::UserRole, name);
    item->setToolTip(name);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// The name is trimmed, listed under itself and ticked at once. A blank edit is ignored and left as
// it is. A name already listed is only ticked.
void ProvisionDialog::addPortPath()
{
    const QString name = EditPortPath->text().trimmed();
    if (name.isEmpty())
        return;
    addPort(name, name, true);
    EditPortPath->clear();
}

// The file dialog starts at the current text. Cancelling returns an empty path, which leaves the
// edit unchanged.
void ProvisionDialog::browseBase()
{
    const QString path = QFileDialog::getOpenFileName(this, QCoreApplication::translate("ProvisionDialog", "Базовая конфигурация"), EditBaseFile->text(),
                                                      QCoreApplication::translate("ProvisionDialog", "Конфигурация (*.cnt *.txt);;Все файлы (*)"));
    if (!path.isEmpty())
        EditBaseFile->setText(path);
}

void ProvisionDialog::browseUnits()
{
    const QString path = QFileDialog::getOpenFileName(this, QCoreApplication::translate("ProvisionDialog", "Значения контроллеров"), EditUnitsFile->text(),
                                                      QCoreApplication::translate("ProvisionDialog", "CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty())
        EditUnitsFile->setText(path);
}

void ProvisionDialog::browseJournal()
{
    // The journal is appended to, so an existing one is no reason to ask.
    const QString path = QFileDialog::getSaveFileName(this, QCoreApplication::translate("ProvisionDialog", "Журнал"), EditJournalFile->text(),
                                                      QCoreApplication::translate("ProvisionDialog", "CSV (*.csv);;Все файлы (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        EditJournalFile->setText(path);
}

// When warn is set, it gets the caption and text, and no box appears.
void ProvisionDialog::showWarning(const QString& text)
{
    if (warn) {
        warn(QCoreApplication::translate("ProvisionDialog", kCaption), text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("ProvisionDialog", kCaption), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText); // file names and file contents
    box.exec();
}

// Switches all inputs together with Start and Close, and sets Stop to the opposite state, so
// during a run (on false) Stop is the only enabled button.
void ProvisionDialog::setInputsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EditBaseFile, ButtonBaseFile, EditUnitsFile, ButtonUnitsFile,
                                                      EditJournalFile, ButtonJournalFile, EditPassword, ListPorts,
                                                      EditPortPath, ButtonAddPort, CheckBoxWait, CheckBoxRestart,
                                                      ButtonStart, ButtonClose})
        w->setEnabled(on);
    ButtonStop->setEnabled(!on);
}

// Falls back to the raw name for a port never added through addPort.
QString ProvisionDialog::shownPort(const QString& name) const
{
    const auto it = portShown_.find(name);
    return it == portShown_.end() ? name : it->second;
}

// A linear scan of the IMEI column. Every row comes from addRow, so the IMEI item always exists.
// An empty IMEI never matches, so each unit without an IMEI gets its own new row instead of taking
// the first blank one.
int ProvisionDialog::rowOfImei(const QString& imei) const
{
    if (imei.isEmpty())
        return -1;
    for (int row = 0; row < TableUnits->rowCount(); ++row)
        if (TableUnits->item(row, ColumnImei)->text() == imei)
            return row;
    return -1;
}

// Appends a row in the waiting state with empty details. Rows prefilled from the plan get an empty
// port, which onUnitStarted fills in.
int ProvisionDialog::addRow(const QString& imei, const QString& port)
{
    const int row = TableUnits->rowCount();
    TableUnits->insertRow(row);
    TableUnits->setItem(row, ColumnImei, cell(imei));
    TableUnits->setItem(row, ColumnPort, cell(shownPort(port)));
    TableUnits->setItem(row, ColumnState, cell(QCoreApplication::translate("ProvisionDialog", kStateWaiting)));
    TableUnits->setItem(row, ColumnDetails, cell(QString()));
    return row;
}

// Removes the progress bar that onUnitStarted placed over the state cell; otherwise the bar would
// keep covering the final text. Failed rows show the state in red.
void ProvisionDialog::setRowState(int row, const QString& state, const QString& details, bool failed)
{
    TableUnits->removeCellWidget(row, ColumnState);
    QTableWidgetItem* s = cell(state);
    if (failed)
        s->setForeground(QColor(255, 0, 0));
    TableUnits->setItem(row, ColumnState, s);
    TableUnits->setItem(row, ColumnDetails, cell(details));
}

// While a unit is programming, the state cell is an empty item under a progress bar, so the bar's
// formatted text is returned. At value 40 of 100, for example, that is the programming caption
// followed by "40%".
QString ProvisionDialog::stateText(int row) const
{
    if (auto* bar = qobject_cast<QProgressBar*>(TableUnits->cellWidget(row, ColumnState)))
        return bar->text();
    const QTableWidgetItem* item = TableUnits->item(row, ColumnState);
    return item ? item->text() : QString();
}

QString ProvisionDialog::detailsText(int row) const
{
    const QTableWidgetItem* item = TableUnits->item(row, ColumnDetails);
    return item ? item->text() : QString();
}

// A call during a run is ignored. Start checks the base path and the ticked ports, loads the plan
// and prepares the journal. Only when all of that succeeds does it commit them, reset the table
// and counters, disable the inputs, call runStarting, and create and start the station. Every
// early return leaves the inputs enabled and no station.
void ProvisionDialog::Start()
{
    if (running())
        return;
    const QString base = EditBaseFile->text().trimmed();
    if (base.isEmpty()) {
        showWarning(QCoreApplication::translate("ProvisionDialog", "Укажите файл базовой конфигурации."));
        return;
    }
    // Collects the names the ports are opened by, not the texts the list shows.
    QStringList ports;
    for (int i = 0; i < ListPorts->count(); ++i)
        if (ListPorts->item(i)->checkState() == Qt::Checked)
            ports << ListPorts->item(i)->data(Qt::UserRole).toString();
    if (ports.isEmpty()) {
        showWarning(QCoreApplication::translate("ProvisionDialog", "Отметьте хотя бы один порт."));
        return;
    }

    // Everything is read and checked before the first byte goes out.
    auto plan = std::make_unique<ProvisionPlan>();
    std::vector<ProvisionSourceError> errors;
    if (!plan->load(base, EditUnitsFile->text().trimmed(), &errors)) {
        // The rows of the last run belong to another list of units.
        TableUnits->setRowCount(0);
        QStringList lines;
        // At most kShownErrors lines are listed. For example, 25 errors show the first 20 and then
        // "... и ещё 5".
        for (std::size_t i = 0; i < errors.size() && i < std::size_t(kShownErrors); ++i)
            lines << errors[i].text();
        if (errors.size() > std::size_t(kShownErrors))
            lines << QCoreApplication::translate("ProvisionDialog", "... и ещё %1").arg(errors.size() - kShownErrors);
        showWarning(lines.join(QLatin1Char('\n')));
        return;
    }
    // The journal is optional: with an empty field, journal_ ends up null and the station gets a
    // null pointer.
    std::unique_ptr<ProvisionJournal> journal;
    if (!EditJournalFile->text().trimmed().isEmpty()) {
        journal = std::make_unique<ProvisionJournal>(EditJournalFile->text().trimmed());
        const QString problem = journal->prepare();
        if (!problem.isEmpty()) {
            showWarning(problem);
            return;
        }
    }
    // The new plan and journal replace the previous run's only after every check has passed.
    plan_ = std::move(plan);
    journal_ = std::move(journal);

    // One waiting row per planned unit, in plan order, before any port reports. A unit started or
    // finished on a port whose IMEI is not in the table gets a row appended by onUnitStarted or
    // onUnitFinished.
    TableUnits->setRowCount(0);
    for (const ProvisionUnitRow& unit : plan_->units())
        addRow(unit.imei, QString());
    portRow_.clear();
    portText_.clear();
    journalErrors_.clear();
    // Counters, per-port maps and journal errors start from zero for each run; the table rows
    // built above replace the previous run's rows.
    done_ = failed_ = 0;
    stopping_ = false;
    setInputsEnabled(false);
    if (runStarting)
        runStarting();

    ProvisionSettings settings;
    settings.wait = CheckBoxWait->isChecked();
    settings.restart = CheckBoxRestart->isChecked();
    if (!EditPassword->text().isEmpty())
        settings.password = toCp1251(EditPassword->text());
    settings.pollIntervalMs = pollIntervalMs_;
    settings.texts = linkTexts_;
    ProvisionEvents events;
    // These callbacks run on the worker threads, so they only emit signals, and the queued
    // connections carry the data to the dialog's thread. The report colour is dropped.
    events.report = [this](const QString& port, const QString& text, ReportColour) { emit workerReport(port, text); };
    events.progress = [this](const QString& port, int position, int maximum) { emit workerProgress(port, position, maximum); };
    // The state travels as an int; onPortState casts it back.
    events.portState = [this](const QString& port, ProvisionPortState state) { emit workerPortState(port, int(state)); };
    events.unitStarted = [this](const QString& port, const QString& imei, const QString& version) {
        emit workerUnitStarted(port, imei, version);
    };
    // unitRecorded, when set, gets a copy of the record through a queued invokeMethod, so it runs
    // on the dialog's thread. The check for it is made on the worker thread.
    events.unitFinished = [this](const ProvisionRecord& r) {
        emit workerUnitFinished(r.port, r.imei, r.version, r.ok(), r.resultText(), r.journalError);
        if (unitRecorded)
            QMetaObject::invokeMethod(this, [this, r] { unitRecorded(r); }, Qt::QueuedConnection);
    };
    events.finished = [this] { emit workerAllEnded(); };
    // The station gets a reference to *plan_ and the raw journal pointer. plan_ and journal_ are
    // replaced only in a later Start, which returns at once while station_ exists.
    station_ = std::make_unique<ProvisionStation>(*plan_, journal_.get(), settings, events);
    station_->start(ports);
    showStatus();
}

// Stop asks the station to stop only once; stopping_ blocks repeated requests and adds the
// "stopping" line to the status. The run stays active, and running() stays true, until onAllEnded
// drops the station.
void ProvisionDialog::Stop()
{
    if (!station_ || stopping_)
        return;
    stopping_ = true;
    ButtonStop->setEnabled(false);
    station_->requestStop();
    showStatus();
}

// Keeps only the latest text per port. onPortState overwrites or erases the same entry, so the
// status shows whichever came last.
void ProvisionDialog::onReport(const QString& port, const QString& text)
{
    portText_[port] = text;
    showStatus();
}

// Progress is dropped for a port with no unit in portRow_, that is, before onUnitStarted or after
// onUnitFinished. It is also dropped for a non-positive maximum, which would not give the bar a
// usable range. Position 30 of maximum 120, for example, shows 25%.
void ProvisionDialog::onProgress(const QString& port, int position, int maximum)
{
    const auto it = portRow_.find(port);
    if (it == portRow_.end() || maximum <= 0)
        return;
    if (auto* bar = qobject_cast<QProgressBar*>(TableUnits->cellWidget(it->second, ColumnState))) {
        bar->setMaximum(maximum);
        bar->setValue(position);
    }
}

// Finished maps to empty text, so the port's line disappears from the status.
void ProvisionDialog::onPortState(const QString& port, int state)
{
    const QString text = portStateText(ProvisionPortState(state));
    if (text.isEmpty())
        portText_.erase(port);
    else
        portText_[port] = text;
    showStatus();
}

// Finds the unit's prefilled row by IMEI, or appends one, and records it as the port's current row
// for onProgress. The version goes into the details cell, and a fresh 0–100 progress bar covers
// the now empty state item.
void ProvisionDialog::onUnitStarted(const QString& port, const QString& imei, const QString& version)
{
    int row = rowOfImei(imei);
    if (row < 0)
        row = addRow(imei, port);
    portRow_[port] = row;
    TableUnits->setItem(row, ColumnPort, cell(shownPort(port)));
    TableUnits->setItem(row, ColumnState, cell(QString()));
    TableUnits->setItem(row, ColumnDetails, cell(version));
    auto* bar = new QProgressBar(TableUnits);
    bar->setFormat(QCoreApplication::translate("ProvisionDialog", kStateProgramming) + QStringLiteral(" %p%"));
    // Centred over the whole bar: beside it, a style keeps room for "100%" only, and the
    // state text ran into the bar.
    bar->setAlignment(Qt::AlignCenter);
    bar->setRange(0, 100);
    bar->setValue(0);
    TableUnits->setCellWidget(row, ColumnState, bar);
}

// Looks the row up again by IMEI rather than through portRow_. It then drops the port's entry, so
// later progress for that port is ignored. On success the row shows Готово with the version; on
// failure it shows a red Ошибка with the result text. The finished row is scrolled into view.
void ProvisionDialog::onUnitFinished(const QString& port, const QString& imei, const QString& version, bool ok,
                                     const QString& result, const QString& journalError)
{
    int row = rowOfImei(imei);
    if (row < 0)
        row = addRow(imei, port);
    portRow_.erase(port);
    TableUnits->setItem(row, ColumnPort, cell(shownPort(port)));
    if (ok) {
        ++done_;
        setRowState(row, QCoreApplication::translate("ProvisionDialog", kStateDone), version);
    } else {
        ++failed_;
        setRowState(row, QCoreApplication::translate("ProvisionDialog", kStateFailed), result, true);
    }
    // Each distinct journal error is listed once; the same error repeated for every unit gives a
    // single status line.
    if (!journalError.isEmpty() && !journalErrors_.contains(journalError))
        journalErrors_ << journalError;
    TableUnits->scrollToItem(TableUnits->item(row, ColumnImei));
    showStatus();
}

// A workerAllEnded that arrives with no station does nothing. Otherwise the station is waited for
// before it is dropped, and the per-port texts and rows are cleared. The counters and table rows
// stay, so the results remain visible after the run. runEnded is called after running() has become
// false.
void ProvisionDialog::onAllEnded()
{
    if (!station_)
        return;
    station_->wait();
    station_.reset();
    portText_.clear();
    portRow_.clear();
    stopping_ = false;
    setInputsEnabled(true);
    if (runEnded)
        runEnded();
    showStatus();
    emit runFinished();
}

// The label is rebuilt from scratch each time, in this order: one line per active port in name
// order (std::map), the stopping line, journal errors, and the totals. With 3 units done and 1
// failed, the last line is "Запрограммировано: 3, ошибок: 1".
void ProvisionDialog::showStatus()
{
    QStringList lines;
    for (const auto& [port, text] : portText_)
        lines << shownPort(port) + QStringLiteral(": ") + text;
    if (stopping_)
        lines << QCoreApplication::translate("ProvisionDialog", "Остановка после текущих контроллеров...");
    lines += journalErrors_;
    lines << QCoreApplication::translate("ProvisionDialog", "Запрограммировано: %1, ошибок: %2").arg(done_).arg(failed_);
    LabelStatus->setText(lines.join(QLatin1Char('\n')));
}

void ProvisionDialog::reject()
{
    // Controllers are being written: the run must be stopped and end first.
    if (running())
        return;
    QDialog::reject();
}

// The window's close button gets the same refusal as reject during a run.
void ProvisionDialog::closeEvent(QCloseEvent* event)
{
    if (running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Lists the serial ports found when the dialog opens, sorted by name and unticked, then the
// simulator entry when a path is given. It copies the context's hooks onto the dialog
// (unitFinished becomes unitRecorded) and runs the dialog modally.
void RunProvisionDialog(QWidget* parent, const ProvisionContext& context)
{
    ProvisionDialog dialog(parent);
    dialog.setLinkTexts(context.linkTexts);
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    names.sort();
    for (const QString& name : names)
        dialog.addPort(name, name);
    if (!context.simulatorPath.isEmpty())
        dialog.addPort(context.simulatorEntry, context.simulatorPath);
    dialog.runStarting = context.runStarting;
    dialog.runEnded = context.runEnded;
    dialog.unitRecorded = context.unitFinished;
    dialog.exec();
}

} // namespace zel
