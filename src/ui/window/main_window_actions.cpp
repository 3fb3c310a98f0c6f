// The window's actions, its menu and tool bar, switching the device actions on and off,
// and the file and about actions.

#include "ui/window/main_window.h"

#include "files/config_file.h"
#include "image/configuration.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/dialogs/passport_dialog.h"
#include "ui/docks/registry_dock.h"
#include "ui/pages/device/device_panel.h"
#include "ui/dialogs/provision_dialog.h"
#include "ui/icons.h"
#include "ui/pages/page_table.h"
#include "ui/pages/system/system_panel.h"
#include "ui/window/differences_window.h"
#include "ui/window/edit_checks.h"
#include "ui/window/field_search.h"
#include "ui/window/image_steps.h"
#include "ui/window/page_area.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>

namespace zel {

namespace {
const char* const kOpenCaption = QT_TRANSLATE_NOOP("MainWindowActions", "Открытие файла конфигурации");
const char* const kSaveCaption = QT_TRANSLATE_NOOP("MainWindowActions", "Сохранение конфигурации");
const char* const kFileFilter = QT_TRANSLATE_NOOP("MainWindowActions", "Файлы конфигурации (*.cnt)");
} // namespace

// Creates the twelve window actions from the table, stores each one through its slot pointer and
// connects each to its Execute handler. It must run before buildMenu, buildToolBar and
// installWindowTools, because they read these members and change their shortcuts.
void TForm1::buildActions()
{
    // One row per action. slot is the member that receives the new action, image is an index for
    // actionIcon with -1 meaning no icon, and key is a single Qt key code.
    struct Def {
        QAction** slot;
        const char* name;
        const char* caption;
        const char* hint;
        int image;
        int key; // 0: none
    };
    // The three file actions get an empty caption and only a hint. Their tool bar buttons are
    // icon-only, and their menu entries carry their own text through the item helper in buildMenu.
    const Def defs[] = {
        {&FileNew1, "FileNew1", "", QT_TRANSLATE_NOOP("MainWindowActions", "Установить стандартную конфигурацию"), 0, 0},
        {&FileOpen1, "FileOpen1", "", QT_TRANSLATE_NOOP("MainWindowActions", "Открыть файл конфигурации"), 1, 0},
        {&FileSave1, "FileSave1", "", QT_TRANSLATE_NOOP("MainWindowActions", "Сохранить текущую конфигурацию в файл"), 2, 0},
        {&Programm, "Programm", QT_TRANSLATE_NOOP("MainWindowActions", "Программировать"), QT_TRANSLATE_NOOP("MainWindowActions", "Загрузить конфигурацию в контроллер и перезапустить"), 9, Qt::Key_F5},
        {&ReadConf, "ReadConf", QT_TRANSLATE_NOOP("MainWindowActions", "Считать"), QT_TRANSLATE_NOOP("MainWindowActions", "Считать конфигурацию контроллера"), 5, Qt::Key_F6},
        {&CompareConf, "CompareConf", QT_TRANSLATE_NOOP("MainWindowActions", "Сравнить"), QT_TRANSLATE_NOOP("MainWindowActions", "Сравнить текущую конфигурацию с конфигурацией контроллера"), 6, Qt::Key_F7},
        {&Reconfigurate, "Reconfigurate", QT_TRANSLATE_NOOP("MainWindowActions", "Реконфигурировать"), QT_TRANSLATE_NOOP("MainWindowActions", "Загрузить конфигурацию в контроллер, без перезапуска"), 4, Qt::Key_F8},
        {&Reset, "Reset", QT_TRANSLATE_NOOP("MainWindowActions", "Перезапустить"), QT_TRANSLATE_NOOP("MainWindowActions", "Перезапустить контроллер"), 8, Qt::Key_F9},
        {&ReadIMEICode, "ReadIMEICode", QT_TRANSLATE_NOOP("MainWindowActions", "Считать IMEI контроллера в буфер обмена"), "", -1, Qt::Key_F10},
        {&FactoryConfig, "FactoryConfig", QT_TRANSLATE_NOOP("MainWindowActions", "Восстановить заводскую конфигурацию"), "", -1, 0},
        {&ComPortConfig, "ComPortConfig", QT_TRANSLATE_NOOP("MainWindowActions", "COM порт..."), QT_TRANSLATE_NOOP("MainWindowActions", "Настройка COM порта"), 7, 0},
        {&Abaut, "Abaut", QT_TRANSLATE_NOOP("MainWindowActions", "О программе..."), "", -1, 0},
    };
    for (const Def& d : defs) {
        // The caption, tool tip and status tip are translated here, under the same context that
        // QT_TRANSLATE_NOOP used to mark the strings.
        auto* a = new QAction(QCoreApplication::translate("MainWindowActions", d.caption), this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setToolTip(QCoreApplication::translate("MainWindowActions", d.hint));
        a->setStatusTip(QCoreApplication::translate("MainWindowActions", d.hint));
        if (d.image >= 0)
            a->setIcon(actionIcon(d.image));
        if (d.key)
            a->setShortcut(QKeySequence(d.key));
        // With WindowShortcut the F-keys fire while any widget of this window has focus, not only
        // when a menu or button does.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a); // shortcuts work without a menu or tool bar entry
        *d.slot = a;
    }
    connect(FileNew1, &QAction::triggered, this, &TForm1::FileNew1Execute);
    connect(FileOpen1, &QAction::triggered, this, &TForm1::FileOpen1Execute);
    connect(FileSave1, &QAction::triggered, this, &TForm1::FileSave1Execute);
    connect(Abaut, &QAction::triggered, this, &TForm1::AbautExecute);
    connect(ReadConf, &QAction::triggered, this, &TForm1::ReadConfExecute);
    connect(Programm, &QAction::triggered, this, &TForm1::ProgrammExecute);
    connect(Reconfigurate, &QAction::triggered, this, &TForm1::ReconfigurateExecute);
    connect(CompareConf, &QAction::triggered, this, &TForm1::CompareConfExecute);
    connect(Reset, &QAction::triggered, this, &TForm1::ResetExecute);
    connect(FactoryConfig, &QAction::triggered, this, &TForm1::FactoryConfigExecute);
    connect(ReadIMEICode, &QAction::triggered, this, &TForm1::ReadIMEICodeExecute);
    connect(ComPortConfig, &QAction::triggered, this, &TForm1::ComPortConfigExecute);
}

// Builds the Файл, Настройка, Контроллер and "?" menus. Most entries are proxies of the actions
// from buildActions. installWindowTools later finds N1, N4, N8, N13, N2 and N3 by their object
// names, so those names must stay as they are.
void TForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // A menu item that shows its own text: a separate entry that follows the action.
    auto item = [](QMenu* menu, const char* name, const QString& text, QAction* action) {
        // A separate QAction lets the menu text differ from the action's caption. For example,
        // FileOpen1 has no caption but its menu entry reads "Открыть файл конфигурации...".
        auto* it = new QAction(text, menu);
        it->setObjectName(QString::fromLatin1(name));
        if (action) {
            it->setIcon(action->icon());
            it->setShortcut(action->shortcut());
            // If the proxy and the action held the same key at window level, Qt would treat the
            // key as ambiguous and neither action would fire.
            it->setShortcutContext(Qt::WidgetShortcut); // the action itself owns the key
            it->setEnabled(action->isEnabled());
            QObject::connect(it, &QAction::triggered, action, &QAction::trigger);
            // Only the enabled state is copied when the action changes. A later change to the
            // action's shortcut is not followed, which is why installWindowTools copies the new
            // file-action keys onto N13, N2 and N3 by hand.
            QObject::connect(action, &QAction::changed, it, [it, action] { it->setEnabled(action->isEnabled()); });
        }
        menu->addAction(it);
        return it;
    };
    QMenu* n1 = bar->addMenu(QCoreApplication::translate("MainWindowActions", "Файл"));
    n1->setObjectName("N1");
    item(n1, "N13", QCoreApplication::translate("MainWindowActions", "Установить стандартную конфигурацию"), FileNew1);
    item(n1, "N2", QCoreApplication::translate("MainWindowActions", "Открыть файл конфигурации..."), FileOpen1);
    item(n1, "N3", QCoreApplication::translate("MainWindowActions", "Сохранить текущую конфигурацию в файл..."), FileSave1);
    // Entries built with a null action have no backing action to follow, so they stay enabled and
    // the caller connects their triggered signal itself.
    QAction* passport = item(n1, "PassportConfig1", QCoreApplication::translate("MainWindowActions", "Паспорт конфигурации..."), nullptr);
    connect(passport, &QAction::triggered, this, &TForm1::showPassport);
    n1->addSeparator()->setObjectName("N4");
    QAction* close = item(n1, "N7", QCoreApplication::translate("MainWindowActions", "Закрыть"), nullptr);
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu* n8 = bar->addMenu(QCoreApplication::translate("MainWindowActions", "Настройка"));
    n8->setObjectName("N8");
    item(n8, "COMPortSetup", QCoreApplication::translate("MainWindowActions", "COM порт..."), ComPortConfig);

    QMenu* n9 = bar->addMenu(QCoreApplication::translate("MainWindowActions", "Контроллер"));
    n9->setObjectName("N9");
    item(n9, "N10", QCoreApplication::translate("MainWindowActions", "Программировать"), Programm);
    item(n9, "N11", QCoreApplication::translate("MainWindowActions", "Считать конфигурацию"), ReadConf);
    item(n9, "N12", QCoreApplication::translate("MainWindowActions", "Сравнить конфигурацию"), CompareConf);
    // Like the port dialog it stops the monitor, so it is offered when that one is.
    QAction* batch = item(n9, "BatchProgramming1", QCoreApplication::translate("MainWindowActions", "Пакетное программирование..."), nullptr);
    // The batch entry mirrors ComPortConfig, so EnableDeviceActions and DisableDeviceActions
    // switch it as well, even though it is not in their lists.
    batch->setEnabled(ComPortConfig->isEnabled());
    connect(ComPortConfig, &QAction::changed, batch, [this, batch] { batch->setEnabled(ComPortConfig->isEnabled()); });
    connect(batch, &QAction::triggered, this, [this] {
        // The context carries the link-status texts and, only when the simulator is selected, the
        // simulator entry and its path. Its callbacks stop the live monitor before a run, restart
        // it afterwards and record each finished unit.
        ProvisionContext context;
        context.linkTexts = texts_.LinkStatusTexts;
        if (simulatorSelected()) {
            context.simulatorEntry = TFormCOMPortConfig::simulatorEntry();
            context.simulatorPath = portName();
        }
        context.runStarting = [this] { StopLiveMonitor(); };
        context.runEnded = [this] { StartLiveMonitor(); };
        context.unitFinished = [this](const ProvisionRecord& r) { recordProvision(r); };
        RunProvisionDialog(this, context);
    });
    n9->addSeparator()->setObjectName("N6");
    item(n9, "ReadIMEICode1", QCoreApplication::translate("MainWindowActions", "Считать IMEI контроллера в буфер обмена"), ReadIMEICode);
    n9->addSeparator()->setObjectName("N16");
    item(n9, "Reconfigurate1", QCoreApplication::translate("MainWindowActions", "Реконфигурировать"), Reconfigurate);
    item(n9, "Reset1", QCoreApplication::translate("MainWindowActions", "Перезапустить (Системный сброс)"), Reset);
    item(n9, "N5", QCoreApplication::translate("MainWindowActions", "Восстановить заводскую конфигурацию"), FactoryConfig);
    // The control-phone list lives on a tab of the system parameters page.
    n9->addSeparator()->setObjectName("N17");
    QAction* phones = item(n9, "ControlPhones1", QCoreApplication::translate("MainWindowActions", "Управляющие телефоны..."), nullptr);
    // The menu switches to the system page first. If that page's panel is not a SystemPanel,
    // dynamic_cast yields null and only the page switch happens.
    connect(phones, &QAction::triggered, this, [this] {
        selectPage(kSystemParametersPage);
        if (auto* system = dynamic_cast<SystemPanel*>(panelOfPage(kSystemParametersPage)))
            system->showControlPhones();
    });

    // The "?" title is not passed through translate.
    QMenu* n14 = bar->addMenu("?");
    n14->setObjectName("N14");
    item(n14, "N15", QCoreApplication::translate("MainWindowActions", "О программе..."), Abaut);
}

// Builds a fixed tool bar. Disabling its toggle-view action and the window's context menu leaves
// the user no way to hide the bar or drag it away.
void TForm1::buildToolBar()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(33);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A width above zero gives a text-beside-icon button of that fixed width, such as 150 for
    // Programm. A width of 0 gives an icon-only 25×25 button. setDefaultAction makes each button
    // follow its action's icon, text and enabled state.
    auto button = [this](const char* name, QAction* action, int width) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setFixedHeight(25);
        if (width > 0) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFixedWidth(width);
        } else {
            b->setToolButtonStyle(Qt::ToolButtonIconOnly);
            b->setFixedWidth(25);
        }
        ToolBar1->addWidget(b);
    };
    button("SpeedButton7", FileNew1, 0);
    button("SpeedButton2", FileOpen1, 0);
    button("SpeedButton3", FileSave1, 0);
    ToolBar1->addSeparator();
    button("SpeedButton6", Programm, 150);
    button("SpeedButton8", ReadConf, 148);
    button("SpeedButton1", CompareConf, 148);
    ToolBar1->addSeparator();
    button("SpeedButton4", Reconfigurate, 148);
    button("SpeedButton9", Reset, 148);
}

// Switches only the six controller actions. The file actions and ComPortConfig keep their state.
void TForm1::setSixActionsEnabled(bool on)
{
    for (QAction* a : {Programm, ReadConf, CompareConf, Reconfigurate, Reset, FactoryConfig})
        a->setEnabled(on);
}

// Enables the same ten actions that DisableDeviceActions switches off: the six controller actions,
// the three file actions and ComPortConfig.
void TForm1::EnableDeviceActions()
{
    for (QAction* a : {Programm, ReadConf, CompareConf, FactoryConfig, Reset, Reconfigurate, FileOpen1,
                       FileSave1, FileNew1, ComPortConfig})
        a->setEnabled(true);
}

void TForm1::DisableDeviceActions()
{
    for (QAction* a : {Programm, ReadConf, CompareConf, FactoryConfig, Reset, Reconfigurate, FileOpen1,
                       FileSave1, FileNew1, ComPortConfig})
        a->setEnabled(false);
}

// The step scope spans the whole method, so the reset and the redisplay happen inside one
// ImageStepScope. Status field 0 holds the current file name, and it is set to the default name
// here.
void TForm1::FileNew1Execute()
{
    ImageStepScope step(*this, QCoreApplication::translate("MainWindowActions", "Установить стандартную конфигурацию"));
    ResetConfigurationArea(image_);
    UnpackPage(currentPage());
    setStatusText(0, QString::fromLatin1(kDefaultConfigFileName));
}

// An empty path means the dialog was cancelled. Because the step scope is created only after that
// check, a cancelled dialog leaves no step.
void TForm1::FileOpen1Execute()
{
    const QString path = askOpenFileName();
    if (path.isEmpty())
        return;
    // The page on screen is not packed first: the file replaces what it shows.
    ImageStepScope step(*this, QCoreApplication::translate("MainWindowActions", "Открыть файл конфигурации"));
    const int result = ReadConfigurationFile(image_, path);
    // On any result other than ConfigLoaded the method stops before unpacking and leaves status
    // field 0 and the baseline untouched. ConfigReadMessage turns the result code into the warning
    // text.
    if (result != ConfigLoaded) {
        showWarning(QCoreApplication::translate("MainWindowActions", kOpenCaption), ConfigReadMessage(result));
        return;
    }
    UnpackPage(currentPage());
    setStatusText(0, path);
    setBaselineArea(1);
}

// Saves the image to a file chosen by the user, asking before replacing an existing one. The
// status text and baseline are updated only when WriteConfigurationFile returns 0.
void TForm1::FileSave1Execute()
{
    // The current file name is read first so the save dialog can start at it.
    const QString preset = statusText(0);
    // Packing writes the current page's edits into image_, and unpacking shows them again as the
    // image now holds them. Without the pack step, unsaved edits on the page would be missing from
    // the file.
    PackPage(currentPage());
    UnpackPage(currentPage());
    const QString path = askSaveFileName(preset);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) && !askOverwrite(path))
        return;
    QString reason;
    // A nonzero result means failure, with the cause placed in reason.
    if (WriteConfigurationFile(image_, path, &reason) != 0) {
        // The reason on a line of its own under the usual text.
        showWarning(QCoreApplication::translate("MainWindowActions", kSaveCaption), QCoreApplication::translate("MainWindowActions", "Невозможно сохранить файл\n%1: %2").arg(path, reason));
        return;
    }
    setStatusText(0, path);
    setBaselineArea(1);
}

QString TForm1::openFileCaption() const
{
    // An empty openCaption_ falls back to the standard translated caption.
    return openCaption_.isEmpty() ? QCoreApplication::translate("MainWindowActions", kOpenCaption) : openCaption_;
}

QString TForm1::askOpenFileName()
{
    // The dialog starts in startDirectory_, lists only *.cnt files and accepts only an existing
    // file.
    QFileDialog dlg(this, openFileCaption(), startDirectory_, QCoreApplication::translate("MainWindowActions", kFileFilter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStringLiteral("cnt"));
    dlg.setOption(QFileDialog::ReadOnly, false);
    // A rejected dialog or an empty selection gives an empty string, which FileOpen1Execute treats
    // as a cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

// Gathers the data for the configuration passport and shows it in a modal PassportDialog. Packing
// and unpacking first puts the page's current edits into image_, so the passport describes what is
// on screen.
void TForm1::showPassport()
{
    PackPage(currentPage());
    UnpackPage(currentPage());
    PassportSource source{image_, {}};
    passport::PassportInfo& info = source.info;
    // The last identified controller, as the device page shows it.
    if (auto* device = qobject_cast<DevicePanel*>(panelOfPage(0))) {
        const QString imei = device->iGSMIMEILabel->text().trimmed();
        // Device data is taken only when the IMEI label holds at least eight digits and nothing
        // else. For example, "356938035643809" passes, while an empty label or a word leaves
        // model, hardware and firmware empty as well.
        if (imei.contains(QRegularExpression(QStringLiteral("^[0-9]{8,}$")))) {
            info.imei = imei;
            info.model = device->iModificationLabel->text().trimmed();
            info.hardware = device->iHardVerLabel->text().trimmed();
            info.firmware = device->iSoftVerLabel->text().trimmed();
        }
    }
    // The registry is queried only when a valid IMEI was found and a registry exists. It fills the
    // site and the comment when the unit is known.
    if (!info.imei.isEmpty() && registry_)
        if (const std::optional<registry::UnitRow> unit = registry_->unit(info.imei)) {
            info.site = unit->site;
            info.comment = unit->comment;
        }
    // Only the last part of the status path is kept. For example, "/home/op/a.cnt" gives "a.cnt".
    info.fileName = QFileInfo(statusText(0)).fileName();
    DeviceImage saved = image_; // as a saved file holds it: without the password
    ClearAdministrativePassword(saved);
    // The hash is taken over the file bytes built from the password-free copy, so it can match a
    // file that FileSave1Execute wrote.
    info.sha256 = passport::Sha256Hex(BuildConfigurationFile(saved));
    // Uses USER if it is set, otherwise USERNAME, otherwise an empty string.
    info.operatorName = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    info.phoneListKnown = true; // the window always holds a control-phone list
    PassportDialog(std::move(source), this).exec();
}

// Asks for a file name to save to, starting from the current file name in preset. It returns an
// empty string when the dialog is cancelled or nothing is selected.
QString TForm1::askSaveFileName(const QString& preset)
{
    QFileDialog dlg(this, QCoreApplication::translate("MainWindowActions", kSaveCaption), QString(), QCoreApplication::translate("MainWindowActions", kFileFilter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(QStringLiteral("cnt"));
    // We ask about replacing ourselves, with our own wording.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QFileInfo fi(preset);
    // An absolute preset such as "/home/op/a.cnt" opens the dialog in "/home/op" with "a.cnt"
    // selected. A relative preset such as "a.cnt" opens it in startDirectory_.
    if (fi.isAbsolute())
        dlg.setDirectory(fi.absolutePath());
    else
        dlg.setDirectory(startDirectory_);
    dlg.selectFile(fi.fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

bool TForm1::askOverwrite(const QString& path)
{
    Q_UNUSED(path);
    // No is the default button, so pressing Enter keeps the existing file.
    return QMessageBox::warning(this, QCoreApplication::translate("MainWindowActions", kSaveCaption), QCoreApplication::translate("MainWindowActions", "Файл уже существует, заменить?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Adds undo/redo, field search, file comparisons, the Правка menu and the edit checker. It must
// run after buildActions, buildMenu and buildToolBar, since it looks up their menus by name and
// puts the search on ToolBar1.
void TForm1::installWindowTools()
{
    steps_ = new ImageSteps(image_, pages_->stack(), this);
    // ImageSteps works on image_ and the page stack. Each change it reports goes through
    // noteImageChange.
    connect(steps_, &ImageSteps::changed, this, &TForm1::noteImageChange);

    // The usual keys for the file actions; the tool bar and the F-keys stay as they are.
    FileNew1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    FileOpen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSave1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // The menu items show the keys; the actions themselves own them.
    for (auto [itemName, action] : {std::pair{"N13", FileNew1}, {"N2", FileOpen1}, {"N3", FileSave1}})
        if (auto* item = menuBar()->findChild<QAction*>(QLatin1String(itemName))) {
            item->setShortcut(action->shortcut());
            item->setShortcutContext(Qt::WidgetShortcut);
        }

    auto makeAction = [this](const char* name, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a); // the shortcut works wherever the focus is in the window
        return a;
    };
    EditUndo = makeAction("EditUndo", QCoreApplication::translate("MainWindowActions", "Отменить"));
    EditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(EditUndo, &QAction::triggered, this, &TForm1::undoStep);
    EditRedo = makeAction("EditRedo", QCoreApplication::translate("MainWindowActions", "Повторить"));
    EditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(EditRedo, &QAction::triggered, this, &TForm1::redoStep);
    FindField = makeAction("FindField", QCoreApplication::translate("MainWindowActions", "Найти параметр..."));
    FindField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // search_ is created further down in this method. The lambda reads it only when the action is
    // triggered, which happens after installWindowTools has finished.
    connect(FindField, &QAction::triggered, this, [this] { search_->focusField(); });
    // FileCompare and FactoryDifferences have no shortcut and are reached only through the Файл
    // menu.
    FileCompare = makeAction("FileCompare", QCoreApplication::translate("MainWindowActions", "Сравнить с файлом..."));
    connect(FileCompare, &QAction::triggered, this, &TForm1::CompareWithFileExecute);
    FactoryDifferences = makeAction("FactoryDifferences", QCoreApplication::translate("MainWindowActions", "Отличия от заводской конфигурации"));
    connect(FactoryDifferences, &QAction::triggered, this, &TForm1::FactoryDifferencesExecute);

    // File menu: the two comparisons go before the separator that precedes "Закрыть".
    if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("N1"))) {
        // If no N4 separator is found, before stays null, and the inserts below append at the end
        // of the menu.
        QAction* before = nullptr;
        for (QAction* a : file->actions())
            if (a->objectName() == QLatin1String("N4"))
                before = a;
        // The order becomes: the new separator, FileCompare, FactoryDifferences, then N4 and
        // Закрыть.
        QAction* separator = file->insertSeparator(before);
        separator->setObjectName(QStringLiteral("FileCompareSeparator"));
        file->insertAction(before, FileCompare);
        file->insertAction(before, FactoryDifferences);
    }
    // "Правка" between "Файл" and "Настройка".
    auto* edit = new QMenu(QCoreApplication::translate("MainWindowActions", "Правка"), menuBar());
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(EditUndo);
    edit->addAction(EditRedo);
    edit->addSeparator();
    edit->addAction(FindField);
    QMenu* settings = menuBar()->findChild<QMenu*>(QStringLiteral("N8"));
    // Without a Настройка menu, Правка goes last.
    if (settings)
        menuBar()->insertMenu(settings->menuAction(), edit);
    else
        menuBar()->addMenu(edit);

    search_ = new FieldSearch(image_, *pages_, ToolBar1, this);
    checker_ = new EditChecker(image_, *pages_, this);
    // Entering a page (or showing the image anew) puts the image's values in the edits.
    connect(this, &TForm1::pageUnpacked, checker_, &EditChecker::clearAll);

    // The differences window refreshes only while it exists and is visible. A hidden one is not
    // refreshed on each change.
    connect(this, &TForm1::imageChanged, this, [this] {
        if (differences_ && differences_->isVisible())
            differences_->scheduleRefresh();
    });
    // Called once here so the state that depends on image changes starts out matching the image as
    // it is now.
    noteImageChange();
}

void TForm1::showWarning(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
    // PlainText makes paths and reasons containing '<' or '&' show literally, rather than letting
    // Qt guess that the text is rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TForm1::AbautExecute()
{
    // The about box receives the same texts_ as the provisioning context and is shown modally.
    AboutBox box(texts_, this);
    box.exec();
}

} // namespace zel
