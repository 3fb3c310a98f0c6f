// The differences window, the modified marks, search and undo, end to end: the real
// window, offscreen, against the simulated controller on a pseudo-terminal, driven
// through its keys, menus and buttons.
#include "files/config_file.h"
#include "files/language_file.h"
#include "image/configuration.h"
#include "image/field_diff.h"
#include "image/field_meaning.h"
#include "link/link_texts.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/interface_texts.h"
#include "ui/language.h"
#include "ui/window/main_window.h"
#include "ui/pages/page_table.h"
#include "ui/pages/system/system_panel.h"
#include "ui/window/differences_window.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// The same password is put into both the controller's image and the window's image before reading,
// so both sides hold it from the start.
const QByteArray kPassword("1234");

// The window with its dialogs replaced. The open dialog records its caption and returns
// openAnswer, and an empty answer acts as a cancel. The save dialog returns saveAnswer.
// Overwriting is always allowed, and warnings are collected as "caption|text" instead of being
// shown.
class TestWindow : public TForm1 {
public:
    explicit TestWindow(const StartOptions& o) : TForm1(o) {}
    QString openAnswer, saveAnswer;
    QStringList warnings;

protected:
    QString askOpenFileName() override
    {
        openCaptions << openFileCaption();
        return openAnswer;
    }

public:
    QStringList openCaptions;

protected:
    QString askSaveFileName(const QString&) override { return saveAnswer; }
    bool askOverwrite(const QString&) override { return true; }
    void showWarning(const QString& caption, const QString& text) override { warnings << caption + "|" + text; }
};

DeviceImage factoryImage()
{
    // A default-built image is the factory configuration that the tests compare against.
    DeviceImage image;
    BuildDefaultImage(image);
    return image;
}

const FieldEntry& entry(const char* key)
{
    // A key that is not a field throws rather than returning null, so a typo fails loudly instead
    // of dereferencing null.
    const FieldEntry* e = findFieldEntry(QString::fromLatin1(key));
    if (!e)
        throw std::logic_error(std::string("no field ") + key);
    return *e;
}

void setField(DeviceImage& image, const char* key, const QString& text)
{
    const FieldStoreResult r = storeFieldText(image, entry(key), text);
    // ASSERT in a void helper only returns from the helper. The calling test goes on, but it is
    // already marked failed.
    ASSERT_TRUE(r.ok) << key << ": " << r.reason.toStdString();
}

// A byte of the configuration area with bits that no field owns (past the format bytes).
int looseByte()
{
    // Returns the first offset from 9 whose owned mask is not 0xFF, or -1 if every byte is fully
    // owned; callers check for that with ASSERT_GE.
    for (int offset = 9; offset < kConfigurationSize; ++offset)
        if (ownedMaskOfByte(offset) != 0xFF)
            return offset;
    return -1;
}

DeviceImage controllerImage()
{
    DeviceImage image = factoryImage();
    image.setText(20, 9, QString::fromLatin1(kPassword));
    return image;
}

class WindowToolsTest : public ::testing::Test {
protected:
    // Each test runs in its own empty directory, so the files it saves and opens, and any language
    // file, cannot leak between tests.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        // Torn down in the reverse order of building. The window uses the host's port, and the
        // host was built on the engine, so neither outlives what it depends on.
        window.reset();
        host.reset();
        engine.reset();
        QDir::setCurrent(previous);
    }

    // The controller holds `controller`; the window reads it, so both start equal and
    // the window's image is unmodified.
    void start(const DeviceImage& controller = controllerImage())
    {
        // The simulated controller holds only area 1 from the given image. The host serves it on a
        // pseudo-terminal whose path becomes the window's port.
        engine = std::make_unique<sim::SimEngine>();
        ASSERT_TRUE(engine->setArea(1, controller.area(1)));
        host = std::make_unique<sim::SimHost>(*engine);
        QString error;
        const QString path = host->start(&error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        StartOptions o;
        o.portName = path;
        // The window's timer is not started; its handler is run once by hand instead, so nothing
        // happens on its own during a test.
        o.startTimer = false;
        window = std::make_unique<TestWindow>(o);
        window->Timer2Timer();
        window->image().setText(20, 9, QString::fromLatin1(kPassword));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Reading from the controller makes the window's area 1 equal the controller's and clears
        // the modified state. Every test starts from that baseline.
        window->ReadConf->trigger();
        ASSERT_EQ(window->image().area(1), controller.area(1));
        ASSERT_FALSE(window->imageModified());
    }

    // Keys as the user presses them with the focus in the tree.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is moved to the tree first, so the key reaches the window's shortcuts from the
        // same place a user's would.
        window->tree()->setFocus();
        QTest::keyClick(window->tree(), Qt::Key(key), modifiers);
    }

    // Types at the end (or the start) of a line edit on the page on screen.
    void typeInto(const char* name, const QString& text, Qt::Key where = Qt::Key_End)
    {
        // The edit is found by object name on the panel of the page on screen. Home or End is
        // pressed first, so the text is added at one end of what is already there.
        auto* edit = window->panelOfPage(window->currentPage())->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClick(edit, where);
        QTest::keyClicks(edit, text);
    }
    QString shown(const char* name) const
    {
        auto* edit = window->panelOfPage(window->currentPage())->findChild<QLineEdit*>(QString::fromLatin1(name));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    QString stored(const char* key) const { return fieldText(window->image(), entry(key)); }
    // A bold tree item is how the window marks a page whose fields differ from the baseline.
    bool bold(int page) const { return window->node(page)->font(0).bold(); }
    QString actionText() const { return window->actionLabel()->text(); }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<sim::SimEngine> engine;
    std::unique_ptr<sim::SimHost> host;
    std::unique_ptr<TestWindow> window;
};

// Three differences between the window and the controller: two fields on two pages
// and one byte without a field.
class ControllerDifferencesTest : public WindowToolsTest {
protected:
    // After start, both sides are equal. Then only the window's image is changed, in three places:
    // a phone on connection 1, an SMS flag on connection 2 (asserted to be 0 first, so setting it
    // to 1 is a real change), and a byte no field fully owns.
    void SetUp() override
    {
        WindowToolsTest::SetUp();
        start();
        loose = looseByte();
        ASSERT_GE(loose, 0);
        DeviceImage& image = window->image();
        setField(image, "MaskEditPhone[1]", "89161234567");
        ASSERT_EQ(fieldText(image, entry("CheckBoxSMSEn[2]")), "0");
        setField(image, "CheckBoxSMSEn[2]", "1");
        // XOR with the inverted owned mask flips only the bits no field owns, so no field changes.
        // For example, a mask of 0xF0 gives 0x0F, which turns 0x35 into 0x3A.
        image.setByte(loose, std::uint8_t(image.byte(loose) ^ ~ownedMaskOfByte(loose)));
        before = image;
        // F7 compares with the controller and opens the differences window; before keeps the
        // window's image for later checks.
        press(Qt::Key_F7);
        differences = window->differencesWindow();
        ASSERT_NE(differences, nullptr);
    }
    int loose = -1;
    DeviceImage before;
    DifferencesWindow* differences = nullptr;
};

} // namespace

TEST_F(ControllerDifferencesTest, CompareListsExactlyTheThreeDifferences)
{
    // The compare's own verdict stays, and neither side changed.
    EXPECT_EQ(actionText(), linkText(BuiltInLinkStatusTexts(), TextDifferent));
    EXPECT_EQ(window->actionLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(window->image() == before);
    EXPECT_EQ(engine->area(1), controllerImage().area(1));

    EXPECT_TRUE(differences->isVisible());
    EXPECT_EQ(differences->windowTitle(), "Различия с контроллером");
    EXPECT_EQ(differences->TakeSelected->text(), "Взять из контроллера");
    ASSERT_EQ(differences->rows().size(), 3u);
    ASSERT_EQ(differences->Table->rowCount(), 3);
    struct Row {
        const char* page;
        QString caption;
        QString window;
        QString controller;
    };
    // Formats a byte as two upper-case hex digits: 5 gives "0x05" and 171 gives "0xAB".
    auto hex = [](std::uint8_t v) { return "0x" + QString::number(v, 16).rightJustified(2, '0').toUpper(); };
    // A row's caption falls back to the field's key when the field has none. The loose byte has no
    // page, and it is named by its offset. The controller's phone is empty, so its column is
    // blank.
    const Row rows[] = {
        {"Соединение 1", entry("MaskEditPhone[1]").caption.isEmpty() ? "MaskEditPhone[1]" : entry("MaskEditPhone[1]").caption,
         "89161234567", ""},
        {"Соединение 2", entry("CheckBoxSMSEn[2]").caption.isEmpty() ? "CheckBoxSMSEn[2]" : entry("CheckBoxSMSEn[2]").caption,
         "1", "0"},
        {"", QStringLiteral("Байт %1").arg(loose), hex(before.byte(loose)), hex(controllerImage().byte(loose))},
    };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(differences->Table->item(r, 0)->text(), QString::fromUtf8(rows[r].page)) << r;
        EXPECT_EQ(differences->Table->item(r, 1)->text(), rows[r].caption) << r;
        EXPECT_EQ(differences->Table->item(r, 2)->text(), rows[r].window) << r;
        EXPECT_EQ(differences->Table->item(r, 3)->text(), rows[r].controller) << r;
    }
}

TEST_F(ControllerDifferencesTest, TakingOneRowChangesExactlyThatField)
{
    const DeviceImage controller = controllerImage();
    // Row 0 is the phone on connection 1.
    differences->Table->selectRow(0);
    differences->TakeSelected->click();
    const FieldEntry& taken = entry("MaskEditPhone[1]");
    // After taking one row, that field alone matches the controller. Every other field of area 1
    // still holds the window's edited value.
    for (const FieldEntry* e : fieldEntriesOfArea(1))
        EXPECT_TRUE(sameFieldBits(window->image(), e == &taken ? controller : before, *e)) << e->key.toStdString();
    // The bits no field owns are untouched by taking a field.
    EXPECT_TRUE(unownedDifferences(window->image(), before, 1).empty());
    EXPECT_EQ(differences->rows().size(), 2u);
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Взять из контроллера»");
    // Taking changes only the window; nothing is written to the controller.
    EXPECT_EQ(engine->area(1), controller.area(1)); // nothing went to the controller

    // Undo brings the value back; taking everything makes the window the controller's copy.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(window->image() == before);
    EXPECT_EQ(differences->rows().size(), 3u);
    // Taking all makes area 1 the controller's, the list empties, and the summary says there are
    // no differences.
    differences->TakeAll->click();
    EXPECT_EQ(window->image().area(1), controller.area(1));
    EXPECT_TRUE(differences->rows().empty());
    EXPECT_EQ(differences->Summary->text(), "Различий нет");
}

TEST_F(ControllerDifferencesTest, DoubleClickGoesToTheFieldOnItsPage)
{
    // Row 1 is the SMS flag of connection 2, which sits on page 3. The control gets the focus, and
    // a highlight frame is added beside it.
    differences->goToRow(1);
    EXPECT_EQ(window->currentPage(), 3);
    QWidget* control = window->controlOfField(entry("CheckBoxSMSEn[2]"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(window->focusWidget(), control);
    EXPECT_NE(control->parentWidget()->findChild<QFrame*>("FieldHighlight"), nullptr);

    // The list is docked at the window's edge; the control shows in the page's view,
    // scrolled to when the list leaves the page too little room.
    QCoreApplication::processEvents();
    EXPECT_TRUE(differences->isVisible());
    EXPECT_FALSE(differences->isFloating());
    auto* scroll = window->findChild<QScrollArea*>("PageScroll");
    ASSERT_NE(scroll, nullptr);
    // The control must lie fully inside the page's visible viewport and must not be covered by the
    // docked list.
    const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
        << scroll->viewport()->width() << "x" << scroll->viewport()->height();
    const QRect inWindow(control->mapTo(window.get(), QPoint(0, 0)), control->size());
    EXPECT_FALSE(inWindow.intersects(differences->geometry()));
}

TEST_F(WindowToolsTest, NewThenUndoThenProgramWritesTheOriginalConfiguration)
{
    DeviceImage original = controllerImage();
    setField(original, "MaskEditPhone[1]", "89160000001");
    setField(original, "MaskEditPassword", "abc");
    setField(original, "CheckBoxSMSEn[3]", "1");
    ASSERT_NE(original.area(1), controllerImage().area(1));
    // The window starts equal to original. The controller is then set back to the default image,
    // so programming the controller later has something to change.
    start(original);
    engine->setArea(1, controllerImage().area(1)); // the controller has moved on since
    // Page 2 is chosen so that the page on screen shows the phone that undo must restore.
    window->selectPage(2);

    // Ctrl+N loads the factory configuration as one undo step; Ctrl+Z brings back the image that
    // was read.
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->image().area(1), factoryImage().area(1));
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Установить стандартную конфигурацию»");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->image().area(1), original.area(1));
    EXPECT_EQ(shown("MaskEditPhone"), "89160000001"); // the page on screen shows the image

    // F5 writes the original configuration to the controller, and the controller restarts exactly
    // once.
    press(Qt::Key_F5);
    EXPECT_EQ(engine->area(1), original.area(1));
    EXPECT_EQ(engine->restartCount(), 1);
}

TEST_F(WindowToolsTest, SearchSelectsThePageAndFocusesTheControl)
{
    start();
    QLineEdit* field = window->searchField();
    ASSERT_NE(field, nullptr);
    // Ctrl+F moves the focus into the search field.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);

    struct Case {
        const char* text;
        int page;
        const char* control; // nullptr: the page itself
    };
    // A search matches a field's key or caption without regard to case, a current value, or a
    // page's name. A field whose control is covered only brings up its page. A grid's field
    // focuses the grid itself.
    const Case cases[] = {
        {"APN", 10, "EditAPN"},             // key (or caption)
        {"apn", 10, "EditAPN"},             // any case
        {"mts.ru", 10, "EditAPN"},          // current value
        {"Сервер 2", 12, nullptr},          // page name
        {"EditCALVAL", 50, nullptr},        // covered until editing is allowed: shown, no focus
        {"StringGrid1KeyCode", 16, "StringGrid1"}, // a grid's field: the grid takes the focus
    };
    for (const Case& c : cases) {
        window->selectPage(0);
        field->setFocus();
        field->clear();
        const QString text = QString::fromUtf8(c.text);
        // Key events for what the test keyboard knows; the rest arrives as typed text.
        if (QByteArray(c.text) == text.toLatin1())
            QTest::keyClicks(field, text);
        else
            field->insert(text);
        auto* list = window->findChild<QListWidget*>("SearchResults");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible()) << c.text;
        // The first hit starts with its page's caption. Return goes to that hit and closes the
        // list.
        EXPECT_TRUE(list->item(0)->text().startsWith(window->pageCaption(c.page))) << c.text;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(window->currentPage(), c.page) << c.text;
        EXPECT_FALSE(list->isVisible()) << c.text;
        if (c.control) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << c.text;
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.control) << c.text;
            EXPECT_NE(QApplication::focusWidget()->parentWidget()->findChild<QFrame*>("FieldHighlight"), nullptr);
        }
    }
    // Nothing found, nothing listed.
    field->clear();
    // A text that matches nothing keeps the list hidden, and searchFields returns no hits.
    QTest::keyClicks(field, "no such setting at all");
    EXPECT_FALSE(window->findChild<QListWidget*>("SearchResults")->isVisible());
    EXPECT_TRUE(window->searchFields(QStringLiteral("no such setting at all")).empty());
}

TEST_F(WindowToolsTest, UndoAndRedoOfPageEdits)
{
    start();
    const QString apn = stored("EditAPN");
    window->selectPage(10);
    // Typed text stays in the edit until the page is left. Leaving packs it into the image as one
    // step, named after the edited page.
    typeInto("EditAPN", "X");
    EXPECT_EQ(stored("EditAPN"), apn); // not packed yet
    window->selectPage(11);
    EXPECT_EQ(stored("EditAPN"), apn + "X");
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Общие параметры GPRS»");
    EXPECT_FALSE(window->EditRedo->isEnabled());

    // Undo restores the value but leaves the current page where it is.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(stored("EditAPN"), apn);
    EXPECT_EQ(window->currentPage(), 11);
    EXPECT_EQ(window->EditRedo->text(), "Повторить «Общие параметры GPRS»");
    window->selectPage(10);
    EXPECT_EQ(shown("EditAPN"), apn);
    // Redo also updates the edit on the page on screen.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(stored("EditAPN"), apn + "X");
    EXPECT_EQ(shown("EditAPN"), apn + "X"); // redone on the page on screen

    // Edits still on the page are packed first and are a step of their own.
    typeInto("EditAPN", "Y");
    window->EditUndo->trigger();
    EXPECT_EQ(stored("EditAPN"), apn + "X");
    EXPECT_EQ(shown("EditAPN"), apn + "X");
    window->EditUndo->trigger();
    EXPECT_EQ(stored("EditAPN"), apn);
    EXPECT_EQ(shown("EditAPN"), apn);
    window->EditRedo->trigger();
    window->EditRedo->trigger();
    EXPECT_EQ(shown("EditAPN"), apn + "XY");
    EXPECT_FALSE(window->canRedo());

    // A page visited without an edit adds no step.
    window->selectPage(2);
    window->selectPage(3);
    window->EditUndo->trigger();
    EXPECT_EQ(stored("EditAPN"), apn + "X");
}

TEST_F(WindowToolsTest, ModifiedMarksFollowTheLastReadOpenOrSave)
{
    start();
    const QString title = window->windowTitle();
    EXPECT_FALSE(title.endsWith(" *"));
    window->selectPage(10);
    typeInto("EditAPN", "Z");
    window->selectPage(2);
    // An edit adds " *" to the title and makes bold both the edited page 10 and page 0. Pages that
    // were not edited stay plain.
    EXPECT_EQ(window->windowTitle(), title + " *");
    for (int page : {10, 0})
        EXPECT_TRUE(bold(page)) << page;
    for (int page : {1, 2, 11, 50})
        EXPECT_FALSE(bold(page)) << page;

    // Saving makes the saved image the baseline.
    window->saveAnswer = dir.filePath("saved.cnt");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_FALSE(bold(10));
    EXPECT_FALSE(bold(0));

    // A connection page marks its parent too; undo takes the mark away again.
    typeInto("MaskEditPhone", "5", Qt::Key_Home); // a mask edit: its end is all blanks
    // Leaving page 2 packs the edit. Page 2 and the pages above it (1 and 0) turn bold, while page
    // 3 does not, and one undo clears the mark and the star.
    window->selectPage(14);
    EXPECT_TRUE(bold(2));
    EXPECT_TRUE(bold(1));
    EXPECT_TRUE(bold(0));
    EXPECT_FALSE(bold(3));
    window->EditUndo->trigger();
    EXPECT_FALSE(bold(2));
    EXPECT_EQ(window->windowTitle(), title);

    // Opening a file is a new baseline; reading the controller too.
    window->openAnswer = dir.filePath("saved.cnt");
    // Ctrl+N makes the window modified. Opening the saved file sets a new baseline.
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), title + " *");
    press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), title);
    press(Qt::Key_N, Qt::ControlModifier);
    // The password is put back into the window before F6 reads from the controller, and the read
    // sets the baseline again.
    window->image().setText(20, 9, QString::fromLatin1(kPassword)); // saving emptied it
    press(Qt::Key_F6);
    EXPECT_EQ(window->windowTitle(), title);
}

TEST_F(WindowToolsTest, UndoSendsNothingToTheController)
{
    start();
    window->selectPage(10);
    typeInto("EditAPN", "Q");
    window->selectPage(11);
    // F5 writes the edit to the controller. Writing sets a baseline, just as reading or saving
    // does.
    press(Qt::Key_F5); // the controller gets the edit
    const QByteArray programmed = engine->area(1);
    ASSERT_EQ(programmed, window->image().area(1));
    EXPECT_FALSE(window->imageModified()); // programmed is a baseline
    // The restart and apply counts are taken once the write has finished. Any later write would
    // raise them.
    const int restarts = engine->restartCount();
    const int applied = engine->appliedCount();
    // Three rounds of undo and redo, then a final undo. The image changes each time but the
    // controller never does, and neither count moves.
    for (int i = 0; i < 3; ++i) {
        window->EditUndo->trigger();
        EXPECT_NE(window->image().area(1), programmed);
        window->EditRedo->trigger();
    }
    window->EditUndo->trigger();
    EXPECT_TRUE(window->imageModified());
    EXPECT_EQ(engine->area(1), programmed);
    EXPECT_EQ(engine->restartCount(), restarts);
    EXPECT_EQ(engine->appliedCount(), applied);
}

TEST_F(WindowToolsTest, PhoneListClearAndSystemReadAreOneStepEach)
{
    start();
    auto* system = qobject_cast<SystemPanel*>(window->panelOfPage(kSystemParametersPage));
    ASSERT_NE(system, nullptr);
    window->selectPage(kSystemParametersPage);

    // A byte inside the first control phone record is changed, so the clear button has something
    // to remove.
    QByteArray phones = window->image().area(6);
    phones[kControlPhoneRecordOffset - kControlPhonesOffset + 1] = '7';
    window->image().setArea(6, phones);
    // Clearing the list is one undo step, and one undo restores area 6 exactly.
    system->PanelControlPhones->SpeedButton5->click();
    EXPECT_NE(window->image().area(6), phones);
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Очистить список телефонов»");
    window->EditUndo->trigger();
    EXPECT_EQ(window->image().area(6), phones);

    QByteArray parameters = engine->area(5);
    // Byte 3 of the controller's area 5 is flipped with XOR 0x5A. Any non-zero XOR changes a byte,
    // and ASSERT_NE confirms the window's copy now differs.
    parameters[3] = char(parameters.at(3) ^ 0x5A);
    ASSERT_TRUE(engine->setArea(5, parameters));
    const QByteArray old = window->image().area(5);
    ASSERT_NE(old, parameters);
    // Reading the system parameters replaces the window's area 5 as one undo step. Undoing it
    // changes only the window, and the controller keeps the changed bytes.
    system->BitBtnReadSysPar->click();
    EXPECT_EQ(window->image().area(5), parameters);
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Считать системные параметры»");
    window->EditUndo->trigger();
    EXPECT_EQ(window->image().area(5), old);
    EXPECT_EQ(engine->area(5), parameters);
}

TEST_F(WindowToolsTest, FileAndFactoryDifferencesTakeValuesIntoTheWindow)
{
    start();
    DeviceImage fileImage = window->image();
    setField(fileImage, "MaskEditPassword", "file");
    // WriteConfigurationFile returns 0 on success.
    ASSERT_EQ(WriteConfigurationFile(fileImage, dir.filePath("other.cnt")), 0);
    window->openAnswer = dir.filePath("other.cnt");
    // Comparing with a file asks for the file with its own caption. An empty answer cancels the
    // open, and the open dialog's caption is recorded second.
    window->FileCompare->trigger();
    EXPECT_EQ(window->openCaptions, QStringList{"Выбор файла для сравнения"});
    window->openAnswer.clear();
    window->FileOpen1->trigger(); // cancelled: only the title counts here
    EXPECT_EQ(window->openCaptions.value(1), "Открытие файла конфигурации");
    window->openAnswer = dir.filePath("other.cnt");
    DifferencesWindow* d = window->differencesWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Различия с файлом other.cnt");
    EXPECT_EQ(d->TakeSelected->text(), "Взять из файла");
    // The file has no administrative password: it and the changed one differ.
    ASSERT_EQ(d->rows().size(), 2u);
    // Taking all takes the file's password into the window as one undo step named after the file.
    d->TakeAll->click();
    EXPECT_EQ(stored("MaskEditPassword"), "file");
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Взять из файла»");

    window->openAnswer = dir.filePath("missing.cnt");
    // A file that cannot be opened gives one warning and opens no list.
    window->FileCompare->trigger();
    ASSERT_EQ(window->warnings.size(), 1);
    EXPECT_TRUE(window->warnings[0].endsWith("|Невозможно открыть файл"));

    // The factory comparison reuses the same differences window with a new title. Taking all makes
    // area 1 the factory image.
    window->FactoryDifferences->trigger();
    EXPECT_EQ(d->windowTitle(), "Отличия от заводской конфигурации");
    EXPECT_EQ(d->TakeSelected->text(), "Вернуть заводское значение");
    EXPECT_FALSE(d->rows().empty());
    d->TakeAll->click();
    EXPECT_EQ(window->image().area(1), factoryImage().area(1));
    EXPECT_EQ(window->EditUndo->text(), "Отменить «Вернуть заводское значение»");
}

TEST(WindowSearch, FindsTheCaptionsALanguageFileGives)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        TForm1 w(o);
        QStringList lines{QString::fromLatin1(kLanguageSignature)};
        for (int i = 1; i < kLanguageLineCount; ++i)
            lines << QStringLiteral("L%1").arg(i);
        lines[138] = QStringLiteral("Telefonnummer"); // the label beside a connection's phone
        InterfaceTexts texts = w.interfaceTexts();
        ApplyLanguageLines(w, *w.tree(), texts, lines);

        // Search ignores case, and it finds the caption that the language file gave the phone's
        // label. There are eight hits, one for each connection's phone, and the first is
        // connection 1 on page 2.
        const auto hits = w.searchFields(QStringLiteral("telefonNUMMER"));
        ASSERT_FALSE(hits.empty());
        ASSERT_NE(hits.front().entry, nullptr);
        EXPECT_EQ(hits.front().entry->key, "MaskEditPhone[1]");
        EXPECT_EQ(hits.front().page, 2);
        // Every connection's phone, and nothing else.
        EXPECT_EQ(hits.size(), 8u);

        // Enter after the list was closed still goes to the best hit.
        w.show();
        QLineEdit* field = w.searchField();
        field->setFocus();
        field->setText(QStringLiteral("Telefonnummer"));
        // Escape only hides the list. Return still goes to the best hit.
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(w.findChild<QListWidget*>("SearchResults")->isVisible());
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(w.currentPage(), 2);
    }
    QDir::setCurrent(previous);
}
