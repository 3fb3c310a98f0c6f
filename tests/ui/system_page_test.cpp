// Page 50: system parameters and the control-phone list, against the simulated
// controller on a pseudo-terminal.
#include "files/pcl_file.h"
#include "image/configuration.h"
#include "image/control_phones.h"
#include "page_harness.h"
#include "sim/sim_engine.h"
#include "sim/sim_host.h"
#include "ui/window/main_window.h"
#include "ui/pages/system/system_panel.h"

#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// Looks up page 50's panel in the main window. dynamic_cast gives null if that page is some other
// panel type, and SetUp stops the test on that null.
SystemPanel* systemPanel(TForm1& w)
{
    return dynamic_cast<SystemPanel*>(w.panelOfPage(50));
}

// Each test gets a temporary working directory and a simulated controller served on a port. A
// window talks to that port with device actions enabled and page 50 selected. Tests change the
// controller through engine and the window's copy through window->image(), then check one against
// the other.
class SystemPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        // The previous directory is saved first so TearDown can restore it. Relative file names
        // then resolve inside the temporary directory, which goes away with the fixture.
        QDir::setCurrent(dir.path());
        host = std::make_unique<sim::SimHost>(engine);
        // The host reports the port name it serves. An empty name means it did not start, and the
        // assertion ends the test before a window is built on it.
        port = host->start();
        ASSERT_FALSE(port.isEmpty());
        StartOptions o;
        o.portName = port;
        o.startTimer = false;
        window = std::make_unique<TForm1>(o);
        window->EnableDeviceActions();
        window->selectPage(50);
        panel = systemPanel(*window);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        // The window is destroyed while the host still serves the port. The host stops only after
        // that, and the working directory comes back last.
        window.reset();
        host->stop();
        QDir::setCurrent(previous);
    }
    // Writes a password into the controller's area 1 at bytes 20 to 28. The window side uses the
    // same nine bytes (see the setText(20, 9, …) call in the system-parameter test). A shorter
    // password is NUL-padded to nine bytes, so "secret" is stored as six letters and three NULs.
    void setControllerPassword(const QByteArray& pw)
    {
        QByteArray area = engine.area(1);
        area.replace(20, 9, pw.leftJustified(9, '\0'));
        engine.setArea(1, area);
    }

    // This goes through panel, so it needs SetUp to have run and found page 50.
    ControlPhonesPanel* phones() const { return panel->PanelControlPhones; }

    QTemporaryDir dir;
    QString previous;
    sim::SimEngine engine;
    std::unique_ptr<sim::SimHost> host;
    QString port;
    std::unique_ptr<TForm1> window;
    SystemPanel* panel = nullptr;
};

// The harness counterpart of phones(). It has no null check, so it relies on PageUnderTest(50)
// holding a SystemPanel.
ControlPhonesPanel* phonesOf(test::PageUnderTest& page)
{
    return dynamic_cast<SystemPanel*>(page.panel.get())->PanelControlPhones;
}

// Builds one 36-byte phone record: 24 bytes of number, 8 slot bytes, then 4 bytes whose first,
// byte 32, is the checksum. The stride of 36 matches the kControlPhoneRecordOffset + 36 * r
// addressing used below.
QByteArray phoneRecord(const QByteArray& number, const QByteArray& slotBytes = QByteArray(8, '\xFF'),
                       int checksum = -1)
{
    // The number is NUL-padded and cut to 24 bytes. "12AB" becomes 4 letters and 20 NULs, then 8
    // slot bytes (0xFF by default) and 4 zero bytes. A 24-character number fills the field with no
    // NUL at all.
    QByteArray r = number.leftJustified(24, '\0', true) + slotBytes + QByteArray(4, '\0');
    // With checksum < 0, the checksum is computed over the record as built, with byte 32 still
    // zero. Any other value is stored as given, which is how the wrong-checksum case is made.
    r[32] = static_cast<char>(
        checksum >= 0 ? checksum : PhoneRecordChecksum(reinterpret_cast<const std::uint8_t*>(r.constData())));
    return r;
}

// Builds the decoded entry the tests expect. The four actions follow the R1, R2, O1, O2 columns,
// and N marks a column with no action.
ControlPhoneEntry phoneEntry(const QString& number, std::array<std::uint8_t, 4> actions)
{
    ControlPhoneEntry e;
    e.number = number;
    e.actions = actions;
    return e;
}

// Reads an item by logical row. The grid test shows every cell has an item, so this never
// dereferences a missing one in the rows used.
QString cellText(const ControlPhonesPanel* phones, int row, int column)
{
    return phones->StringGridControlPhones->item(row, column)->text();
}

// The records in which two images differ.
QList<int> changedRecords(const DeviceImage& a, const DeviceImage& b)
{
    // Returns the record indices whose 36 bytes differ, in ascending order. Identical phone lists
    // give an empty list.
    QList<int> out;
    for (int r = 0; r < kControlPhoneRecordCount; ++r)
        if (PhoneRecordBytes(a, r) != PhoneRecordBytes(b, r))
            out << r;
    return out;
}

// Short name so expected action arrays fit on one line.
constexpr std::uint8_t N = kPhoneNoAction;

} // namespace

// The calibration value and direction are packed little-endian into the four bytes at 5304. The
// value takes bits 0 to 16, the direction takes bit 17, and bits 18 to 31 are kept from before.
TEST(SystemPage, CalibrationPacking)
{
    struct Case {
        const char* text;
        int direction;
        QByteArray before; // bytes 5304-5307 before packing
        QByteArray after;
    };
    // Worked cases. "100" with direction 1 packs 0x00020064. Both 131072 and -1 pack as the top
    // value 131071 (FF FF 01). " 12 " packs 12 and the field then shows "12". "abc" packs 0 and
    // wipes the old 55 55. In the second row, FC | 02 gives FE, so the upper bits survive.
    const Case cases[] = {
        {"100", 1, QByteArray(4, '\0'), QByteArray("\x64\x00\x02\x00", 4)},
        {"100", 1, QByteArray("\x00\x00\xFC\xFF", 4), QByteArray("\x64\x00\xFE\xFF", 4)}, // bits 18-31 kept
        {"131071", 0, QByteArray(4, '\0'), QByteArray("\xFF\xFF\x01\x00", 4)},
        {"131072", 0, QByteArray(4, '\0'), QByteArray("\xFF\xFF\x01\x00", 4)},
        {"-1", 0, QByteArray(4, '\0'), QByteArray("\xFF\xFF\x01\x00", 4)},
        {" 12 ", 0, QByteArray(4, '\0'), QByteArray("\x0C\x00\x00\x00", 4)},
        {"abc", 0, QByteArray("\x55\x55\x00\x00", 4), QByteArray(4, '\0')},
    };
    test::PageUnderTest page(50);
    auto* p = dynamic_cast<SystemPanel*>(page.panel.get());
    ASSERT_NE(p, nullptr);
    // One panel serves every case. Each case starts from a fresh default image and is entered
    // before the widgets are set, so unpacking cannot overwrite the test's input.
    for (const Case& c : cases) {
        DeviceImage img;
        BuildDefaultImage(img);
        img.setSlice(5304, c.before);
        page.enter(img);
        p->EditCALVAL->setText(QString::fromLatin1(c.text));
        p->ComboBoxCALDIR->setCurrentIndex(c.direction);
        page.leave(img);
        EXPECT_EQ(img.slice(5304, 4).toHex(), c.after.toHex()) << c.text;
        // The field keeps the text it was given, trimmed, even when that text packs as 0 or as the
        // clamped maximum.
        EXPECT_EQ(p->EditCALVAL->text(), QString::fromLatin1(c.text).trimmed());
    }
}

// Three random images go in and out of the page unchanged, and only page 50's fields may differ
// from the start image. The panel is then shown so layout can be checked, both with its cover
// lifted and with the phone list showing.
TEST(SystemPage, RoundTripChangesOnlyItsFieldsAndFitsThePage)
{
    test::PageUnderTest page(50);
    for (unsigned seed : {1u, 2u, 3u}) {
        const DeviceImage start = test::randomImage(seed);
        const DeviceImage after = page.roundTrip(start);
        // Nothing to normalise: every stored value shows and packs back as it was.
        EXPECT_TRUE(after == start) << seed;
        EXPECT_TRUE(test::onlyPageFieldsChanged(start, after, 50));
    }
    auto* p = dynamic_cast<SystemPanel*>(page.panel.get());
    page.panel->show(); // tab pages take their size when shown
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.panel.get()));
    // Button1Click lifts the cover (Panel13, per the cover test below) so the fields underneath
    // are laid out before the check.
    p->Button1Click();
    EXPECT_TRUE(test::layoutProblems(page.panel.get()).isEmpty()) << test::layoutProblems(page.panel.get()).join("; ").toStdString();
    p->showControlPhones();
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::layoutProblems(p->PanelControlPhones).isEmpty())
        << test::layoutProblems(p->PanelControlPhones).join("; ").toStdString();
}

// After a drag, the row numbers stay 1, 2, 3… from top to bottom instead of travelling with the
// moved row.
TEST(SystemPage, RowMoveRenumbersTheFixedColumn)
{
    test::PageUnderTest page(50);
    auto* phones = dynamic_cast<SystemPanel*>(page.panel.get())->PanelControlPhones;
    QHeaderView* h = phones->StringGridControlPhones->verticalHeader();
    // Visual row 4 moves to position 1. The fixed column is read through logicalIndex because the
    // header labels are looked up by logical row.
    h->moveSection(4, 1); // row 5 dragged to row 2
    for (int visual = 0; visual < 32; ++visual) {
        const int logical = h->logicalIndex(visual);
        EXPECT_EQ(phones->StringGridControlPhones->verticalHeaderItem(logical)->text(), QString::number(visual + 1));
    }
}

// Before Button1 is pressed, the cover is showing and programming is disabled. Pressing it hides
// the cover and disables Button1 itself.
TEST_F(SystemPageTest, CoverAndProgramButtonRules)
{
    EXPECT_TRUE(panel->Panel13->isVisibleTo(panel));
    EXPECT_FALSE(panel->BitBtnProgSysPar->isEnabled());
    panel->Button1->click();
    EXPECT_FALSE(panel->Panel13->isVisibleTo(panel));
    EXPECT_FALSE(panel->Button1->isEnabled());
}

// While the window's stored password differs from the controller's, a read leaves area 5 alone,
// keeps programming disabled and shows a message. Once the passwords match, the read loads area 5
// and programming writes only area 5.
TEST_F(SystemPageTest, RefusedPasswordLeavesTheAreaAndTheProgramButton)
{
    setControllerPassword("secret");
    QByteArray sys(24, '\0');
    sys[0] = 0x10;
    engine.setArea(5, sys);
    // Taken after the controller's area 5 was changed, so an unchanged area proves nothing was
    // read in.
    const QByteArray before = window->image().area(5);
    panel->BitBtnReadSysParClick();
    EXPECT_EQ(window->image().area(5), before);
    EXPECT_FALSE(panel->BitBtnProgSysPar->isEnabled());
    EXPECT_FALSE(panel->LabelSysParMsg->text().isEmpty());

    // Puts the same nine password bytes into the window's image that setControllerPassword put
    // into the controller.
    window->image().setText(20, 9, "secret");
    panel->BitBtnReadSysParClick();
    EXPECT_EQ(window->image().area(5), sys);
    EXPECT_TRUE(panel->BitBtnProgSysPar->isEnabled());
    // Byte 0 of the read area is 0x10, so the calibration field shows 16.
    EXPECT_EQ(panel->EditCALVAL->text(), "16");

    panel->EditCALVAL->setText("77");
    panel->BitBtnProgSysParClick();
    // The 77 typed into the field reaches byte 0 of the controller's area 5.
    EXPECT_EQ(static_cast<std::uint8_t>(engine.area(5)[0]), 77);
    EXPECT_EQ(window->image().area(1).left(12), engine.area(1).left(12)); // no configuration transfer
}

// The window's list is made to differ from the controller's, so the first compare reports a
// difference. Clearing brings back the factory list, and the second compare reports equal. The
// controller's area 6 stays untouched throughout.
TEST_F(SystemPageTest, ClearThenCompareWithAFactoryListIsEqual)
{
    ControlPhonesPanel* phones = panel->PanelControlPhones;
    QByteArray changed = engine.area(6);
    // Changes the first byte of record 0's number in the window's image only.
    window->image().setByte(kControlPhoneRecordOffset, '9'); // our list differs from the controller's
    phones->BitBtnCompareControlPhonesClick();
    EXPECT_EQ(phones->LabelControlPhonesMsg->text(), window->interfaceTexts().LinkStatusTexts[9]);
    phones->SpeedButton5Click();
    phones->BitBtnCompareControlPhonesClick();
    EXPECT_EQ(phones->LabelControlPhonesMsg->text(), window->interfaceTexts().LinkStatusTexts[8]);
    EXPECT_EQ(engine.area(6), changed);
}

// File dialogs and message boxes are swapped for the lambdas, so saving, overwriting, opening, a
// broken file and a cancelled save can all be driven without windows. The warnings list gathers
// "caption|text" strings so the exact message can be compared.
TEST_F(SystemPageTest, ListFilesThroughThePanel)
{
    ControlPhonesPanel* phones = panel->PanelControlPhones;
    QStringList warnings;
    phones->showWarning = [&](const QString& caption, const QString& text) { warnings << caption + "|" + text; };
    int questions = 0;
    phones->askOverwrite = [&] {
        ++questions;
        return false;
    };
    // A mark in byte 3 of record 0 lets the test tell a saved list from a cleared one.
    window->image().setByte(kControlPhoneRecordOffset + 3, 'x');
    const QString file = dir.filePath("list.pcl");
    phones->askSaveName = [&] { return file; };
    phones->SpeedButton11Click();
    ASSERT_TRUE(QFile::exists(file));
    // The file now exists, so saving asks once. The answer No leaves the first file in place.
    phones->SpeedButton11Click(); // exists: asked, answered No
    EXPECT_EQ(questions, 1);

    phones->SpeedButton5Click();
    // Clearing resets the mark, so seeing 'x' again after opening proves the file was read.
    EXPECT_EQ(window->image().byte(kControlPhoneRecordOffset + 3), 0);
    phones->askOpenName = [&] { return file; };
    phones->SpeedButton10Click();
    EXPECT_EQ(window->image().byte(kControlPhoneRecordOffset + 3), 'x');

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cutting 10 bytes off makes the file a length the reader refuses. Its warning becomes the
    // first and only entry in warnings.
    f.resize(f.size() - 10);
    f.close();
    phones->SpeedButton10Click();
    EXPECT_EQ(warnings.value(0), QStringLiteral("Открытие файла конфигурации|Неизвестный формат файла"));
    phones->askSaveName = [] { return QString(); }; // cancelled: nothing written, nothing said
    phones->SpeedButton11Click();
    EXPECT_EQ(warnings.size(), 1);
}

// The grid shows all 500 records, with column headings and tooltips, a fixed row height and
// one-based row numbers. Only rows 0, 250 and 499 are sampled for empty, editable cells.
TEST(ControlPhonesGrid, ShowsEveryRecordWithHeadings)
{
    test::PageUnderTest page(50);
    DeviceImage img;
    BuildDefaultImage(img);
    page.enter(img);
    ControlPhonesPanel* phones = phonesOf(page);
    QTableWidget* grid = phones->StringGridControlPhones;
    ASSERT_EQ(grid->rowCount(), 500);
    ASSERT_EQ(grid->columnCount(), 5);
    const QStringList headings{"Телефон", "R1", "R2", "O1", "O2"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), headings[c]);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->toolTip(), "Реле 1");
    EXPECT_EQ(grid->horizontalHeaderItem(4)->toolTip(), "Выход 2");
    EXPECT_EQ(grid->verticalHeaderItem(499)->text(), "500");
    EXPECT_EQ(grid->rowHeight(0), 20);
    EXPECT_EQ(grid->rowHeight(499), 20);
    // The factory list is 500 empty rows that take input.
    for (int r : {0, 250, 499}) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_TRUE(cellText(phones, r, c).isEmpty()) << r << " " << c;
            EXPECT_TRUE(grid->item(r, c)->flags() & Qt::ItemIsEditable) << r << " " << c;
        }
    }
    EXPECT_TRUE(phones->Memo3->toPlainText().endsWith(" -   нет воздействия"));
}

// Row 0 holds a valid record, and rows 1 to 5 each hold one malformed record. A malformed row is
// shown as "не распознано", cannot be edited, shows its first 12 bytes in a tooltip and refuses
// typing. Editing row 7 then must change record 7 alone, and only record 7.
TEST(ControlPhonesGrid, UnrecognisedRecordsAreShownAndNeverRewritten)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"letters in the number", phoneRecord("12AB")},
        {"wrong checksum", phoneRecord("5551234", QByteArray(8, '\xFF'), 0x12)},
        {"unknown slot code", phoneRecord("5551234", QByteArray("\x20\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8))},
        {"no NUL after the number", phoneRecord("123456789012345678901234")},
        {"byte after the NUL", phoneRecord(QByteArray("12\0" "3", 4))},
    };
    test::PageUnderTest page(50);
    ControlPhonesPanel* phones = phonesOf(page);
    DeviceImage img;
    BuildDefaultImage(img);
    img.setSlice(kControlPhoneRecordOffset, phoneRecord("+380501234567", QByteArray("\x01\x02\xFF\x00\xFF\x05\xFF\xFF", 8)));
    // Case i goes into record 1 + i, which becomes grid row 1 + i.
    for (int i = 0; i < int(std::size(cases)); ++i)
        img.setSlice(kControlPhoneRecordOffset + 36 * (1 + i), cases[i].bytes);
    const DeviceImage before = img;
    page.enter(img);

    EXPECT_EQ(cellText(phones, 0, 0), "+380501234567");
    EXPECT_EQ(cellText(phones, 0, 1), "1");
    EXPECT_EQ(cellText(phones, 0, 2), "S1");
    EXPECT_EQ(cellText(phones, 0, 3), "");
    EXPECT_EQ(cellText(phones, 0, 4), "0");
    // Slot 29 (output 4) has no column; the row says so.
    EXPECT_TRUE(phones->StringGridControlPhones->item(0, 0)->toolTip().contains("Выход 4: S4"));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const int row = 1 + i;
        QTableWidgetItem* item = phones->StringGridControlPhones->item(row, 0);
        EXPECT_EQ(item->text(), "не распознано") << cases[i].what;
        EXPECT_TRUE(phones->rowIsUnrecognised(row)) << cases[i].what;
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(phones->StringGridControlPhones->item(row, c)->flags() & Qt::ItemIsEditable) << cases[i].what;
        // The tooltip shows the raw bytes as upper-case hex separated by spaces. "12AB" shows as
        // "31 32 41 42 00 00 00 00 00 00 00 00".
        EXPECT_TRUE(item->toolTip().contains(QString::fromLatin1(cases[i].bytes.left(12).toHex(' ').toUpper())))
            << cases[i].what << ": " << item->toolTip().toStdString();
        // enterCell returns a non-empty reason when it refuses input. The next line checks that
        // the placeholder text survives the attempt.
        EXPECT_FALSE(phones->enterCell(row, 0, "123").isEmpty()) << cases[i].what;
        EXPECT_EQ(item->text(), "не распознано") << cases[i].what;
    }

    // One edited row changes its own record and nothing else, byte for byte.
    EXPECT_TRUE(phones->enterCell(7, 0, " +7 912 000 ").isEmpty());
    // The typed values are normalised before they are shown. Spaces are removed from " +7 912 000
    // " to give "+7912000", and "s14" is upper-cased to "S14".
    EXPECT_TRUE(phones->enterCell(7, 4, "s14").isEmpty());
    EXPECT_EQ(cellText(phones, 7, 0), "+7912000");
    EXPECT_EQ(cellText(phones, 7, 4), "S14");
    page.leave(img);
    // Only record 7 changed, and the bytes before the phone area are checked next to show nothing
    // ahead of the list moved either.
    EXPECT_EQ(changedRecords(before, img), QList<int>{7});
    EXPECT_EQ(img.slice(0, kControlPhoneRecordOffset), before.slice(0, kControlPhoneRecordOffset));
    DeviceImage expected = before;
    // The expected image is built by the real writer on record 7's old bytes. "S14" in column O2
    // is stored as action 15.
    WritePhoneRecord(expected, 7, PhoneRecordBytes(before, 7), phoneEntry("+7912000", {N, N, N, 15}));
    EXPECT_TRUE(expected == img);
    const QByteArray rec = PhoneRecordBytes(img, 7);
    EXPECT_EQ(std::uint8_t(rec[32]), PhoneRecordChecksum(reinterpret_cast<const std::uint8_t*>(rec.constData())));

    // Entering the page again shows the stored row; an untouched list packs to itself.
    const DeviceImage stored = img;
    // Entering and leaving again without edits must leave the image exactly as stored.
    page.enter(img);
    EXPECT_EQ(cellText(phones, 7, 0), "+7912000");
    page.leave(img);
    EXPECT_TRUE(img == stored);
}

// Each refused entry on row 3 returns a reason. The reason starts with the one-based "Строка 4",
// names the text or the column, is copied into the message label, and leaves the cell as it was.
TEST(ControlPhonesGrid, RefusedInputIsSaidAndNotStored)
{
    struct Case {
        int column;
        const char* text;
        const char* said; // part of the reason shown
    };
    // The 24-character number is refused with "23" in the reason. That is one fewer than the
    // 24-byte field, which the unrecognised-record test shows must hold a NUL.
    const Case cases[] = {
        {0, "8-912-000", "8-912-000"},
        {0, "+7+912", "+7+912"},
        {0, "abc", "abc"},
        {0, "123456789012345678901234", "23"},
        {1, "S15", "S15"},
        {2, "2", "Реле 2"},
        {3, "on", "on"},
        {4, "S0", "Выход 2"},
    };
    test::PageUnderTest page(50);
    ControlPhonesPanel* phones = phonesOf(page);
    DeviceImage img;
    BuildDefaultImage(img);
    img.setSlice(kControlPhoneRecordOffset + 36 * 3, phoneRecord("555", QByteArray("\x00\x01\x02\x03\xFF\xFF\xFF\xFF", 8)));
    const DeviceImage before = img;
    page.enter(img);
    for (const Case& c : cases) {
        const QString shown = cellText(phones, 3, c.column);
        const QString reason = phones->enterCell(3, c.column, QString::fromUtf8(c.text));
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.said))) << c.text << ": " << reason.toStdString();
        EXPECT_TRUE(reason.startsWith("Строка 4")) << reason.toStdString();
        EXPECT_EQ(phones->LabelControlPhonesMsg->text(), reason) << c.text;
        EXPECT_EQ(cellText(phones, 3, c.column), shown) << c.text;
    }
    page.leave(img);
    // No refused entry reached the image.
    EXPECT_TRUE(img == before);
    // The next accepted cell takes the reason away.
    EXPECT_TRUE(phones->enterCell(3, 1, "").isEmpty());
    EXPECT_TRUE(phones->LabelControlPhonesMsg->text().isEmpty());
}

// Typing goes through real cell editors: Tab commits a cell and opens the next one. Packing picks
// up an editor that is still open, and Delete empties the selected cells.
TEST(ControlPhonesGrid, TypingThroughTheEditorWritesOneRecord)
{
    test::PageUnderTest page(50);
    ControlPhonesPanel* phones = phonesOf(page);
    QTableWidget* grid = phones->StringGridControlPhones;
    DeviceImage img;
    BuildDefaultImage(img);
    const DeviceImage before = img;
    page.enter(img);
    dynamic_cast<SystemPanel*>(page.panel.get())->showControlPhones();
    page.panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.panel.get()));

    auto editorAt = [grid](int row, int column) { return grid->indexWidget(grid->model()->index(row, column)); };
    grid->setCurrentCell(9, 0);
    // Opening the editor needs the grid shown, which is why the panel is exposed above.
    grid->editItem(grid->item(9, 0));
    ASSERT_NE(editorAt(9, 0), nullptr);
    QTest::keyClicks(editorAt(9, 0), "89161234567");
    QTest::keyClick(editorAt(9, 0), Qt::Key_Tab); // Tab takes the cell and edits the next one
    ASSERT_NE(editorAt(9, 1), nullptr);
    QTest::keyClicks(editorAt(9, 1), "s2");
    QTest::keyClick(editorAt(9, 1), Qt::Key_Tab);
    ASSERT_NE(editorAt(9, 2), nullptr);
    // "S99" is refused when Tab commits it. The message names it and the O1 cell stays empty.
    QTest::keyClicks(editorAt(9, 2), "S99");
    QTest::keyClick(editorAt(9, 2), Qt::Key_Tab);
    EXPECT_TRUE(phones->LabelControlPhonesMsg->text().contains("S99"));
    ASSERT_NE(editorAt(9, 3), nullptr);
    QTest::keyClicks(editorAt(9, 3), "0");
    // Left open: packing takes what the editor holds.
    page.leave(img);
    EXPECT_EQ(cellText(phones, 9, 0), "89161234567");
    EXPECT_EQ(cellText(phones, 9, 1), "S2");
    EXPECT_EQ(cellText(phones, 9, 2), "");
    EXPECT_EQ(cellText(phones, 9, 3), "0");
    DeviceImage expected = before;
    // As stored, "s2" in R1 is action 3 and "0" in O1 is action 0. Every other column is N.
    WritePhoneRecord(expected, 9, PhoneRecordBytes(before, 9), phoneEntry("89161234567", {3, N, 0, N}));
    EXPECT_EQ(changedRecords(before, img), QList<int>{9});
    EXPECT_TRUE(img == expected);

    // Delete empties the selected cells.
    grid->clearSelection();
    // Selects number and R1 on row 9. After Delete, only O1 keeps its 0.
    grid->setRangeSelected(QTableWidgetSelectionRange(9, 0, 9, 1), true);
    QTest::keyClick(grid, Qt::Key_Delete);
    page.leave(img);
    WritePhoneRecord(expected, 9, PhoneRecordBytes(before, 9), phoneEntry("", {N, N, 0, N}));
    EXPECT_TRUE(img == expected);
}

// Dragging rows reorders the records themselves: record r ends up holding the bytes of the record
// shown in row r. Records past the sixth stay put, and an unrecognised record moves byte for byte.
TEST(ControlPhonesGrid, DraggedRowsTakeTheirRecords)
{
    struct Case {
        int from, to; // visual rows
    };
    const Case cases[] = {{4, 1}, {0, 3}, {2, 2}};
    test::PageUnderTest page(50);
    ControlPhonesPanel* phones = phonesOf(page);
    QHeaderView* h = phones->StringGridControlPhones->verticalHeader();
    for (const Case& c : cases) {
        DeviceImage img;
        BuildDefaultImage(img);
        // Records 0 to 5 are numbered 100 + r, with first slot byte r. Record 3 has a letter O in
        // its number, so it is unrecognised.
        for (int r = 0; r < 6; ++r)
            img.setSlice(kControlPhoneRecordOffset + 36 * r,
                         r == 3 ? phoneRecord("1O3") // not recognised: moves as it is
                                : phoneRecord(QByteArray::number(100 + r), QByteArray(1, char(r)) + QByteArray(7, '\xFF')));
        const DeviceImage before = img;
        page.enter(img);
        h->moveSection(c.from, c.to);
        QList<int> order{0, 1, 2, 3, 4, 5};
        // Applies the same move to the indices. {0, 3} gives [1, 2, 3, 0, 4, 5], and {2, 2}
        // changes nothing.
        order.insert(c.to, order.takeAt(c.from));
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(cellText(phones, row, 0), order[row] == 3 ? QString("не распознано") : QString::number(100 + order[row]))
                << c.from << "->" << c.to << " row " << row;
            EXPECT_EQ(phones->StringGridControlPhones->verticalHeaderItem(h->logicalIndex(row))->text(),
                      QString::number(row + 1));
        }
        page.leave(img);
        // Every record is checked, so a drag touching anything beyond record 5 fails the test.
        for (int r = 0; r < kControlPhoneRecordCount; ++r)
            ASSERT_EQ(PhoneRecordBytes(img, r), PhoneRecordBytes(before, r < 6 ? order[r] : r))
                << c.from << "->" << c.to << " record " << r;
        EXPECT_EQ(img.slice(0, kControlPhoneRecordOffset), before.slice(0, kControlPhoneRecordOffset));
    }
}

// A number typed on screen outlives a reload of the page from the image. Clearing drops it with no
// pending edit left, and area 6 returns to the factory list.
TEST_F(SystemPageTest, TypedPhonesSurviveAConfigurationReloadButNotAClear)
{
    ASSERT_TRUE(phones()->enterCell(0, 0, "123").isEmpty());
    window->FileNew1Execute(); // reloads the page on screen from the image
    EXPECT_EQ(cellText(phones(), 0, 0), "123");
    phones()->SpeedButton5Click();
    EXPECT_EQ(cellText(phones(), 0, 0), "");
    EXPECT_FALSE(phones()->hasPendingEdits());
    DeviceImage factory;
    BuildDefaultImage(factory);
    // After clearing, the image's area 6 matches a freshly built default image.
    EXPECT_EQ(window->image().area(6), factory.area(6));
}

TEST_F(SystemPageTest, ListFileKeepsTheTypedPhone)
{
    const QString file = dir.filePath("typed.pcl");
    phones()->askSaveName = [&] { return file; };
    phones()->askOpenName = [&] { return file; };
    ASSERT_TRUE(phones()->enterCell(3, 0, "+79001112233").isEmpty());
    ASSERT_TRUE(phones()->enterCell(3, 3, "S5").isEmpty());
    phones()->SpeedButton11Click();

    DeviceImage fromFile;
    BuildDefaultImage(fromFile);
    // A return of 0 is what this test requires of a successful read.
    ASSERT_EQ(ReadControlPhonesFile(fromFile, file), 0);
    // The saved file already holds row 3 as typed, with "S5" in O1 stored as action 6.
    EXPECT_EQ(DecodePhoneRecord(PhoneRecordBytes(fromFile, 3)).entry, phoneEntry("+79001112233", {N, N, 6, N}));

    phones()->SpeedButton5Click();
    EXPECT_EQ(cellText(phones(), 3, 0), "");
    phones()->SpeedButton10Click();
    EXPECT_EQ(cellText(phones(), 3, 0), "+79001112233");
    EXPECT_EQ(cellText(phones(), 3, 3), "S5");
    EXPECT_EQ(window->image().area(6), fromFile.area(6));
}

// Programming sends the list on screen, including a value left in an open editor. Reading brings
// the list back after a clear, and each step leaves its own status text.
TEST_F(SystemPageTest, ProgrammedPhonesReadBack)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    panel->showControlPhones();
    QTableWidget* grid = phones()->StringGridControlPhones;
    ASSERT_TRUE(phones()->enterCell(0, 0, "+79123456789").isEmpty());
    // An editor still open when the button is pressed counts too.
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    QWidget* editor = grid->indexWidget(grid->model()->index(0, 1));
    ASSERT_NE(editor, nullptr);
    // The "1" is typed but not committed before the program button is clicked.
    QTest::keyClicks(editor, "1");
    phones()->BitBtnProgControlPhones->click();
    EXPECT_EQ(phones()->LabelControlPhonesMsg->text(), window->interfaceTexts().LinkStatusTexts[5]);

    DeviceImage controller;
    BuildDefaultImage(controller);
    controller.setArea(6, engine.area(6));
    // Comparing the controller's area 6 with the window's image finds no differing record: both
    // hold what was programmed.
    EXPECT_EQ(changedRecords(controller, window->image()), QList<int>{});
    EXPECT_EQ(DecodePhoneRecord(PhoneRecordBytes(controller, 0)).entry, phoneEntry("+79123456789", {1, N, N, N}));

    phones()->SpeedButton5Click();
    EXPECT_EQ(cellText(phones(), 0, 0), "");
    // A read after the clear restores row 0 from the controller, including the R1 value that was
    // only in the editor.
    phones()->BitBtnReadControlPhones->click();
    EXPECT_EQ(phones()->LabelControlPhonesMsg->text(), window->interfaceTexts().LinkStatusTexts[7]);
    EXPECT_EQ(cellText(phones(), 0, 0), "+79123456789");
    EXPECT_EQ(cellText(phones(), 0, 1), "1");
    EXPECT_EQ(window->image().area(6), engine.area(6));
}

// A refused password ends a read before the page is packed or unpacked: what the
// page shows stays on screen and the image keeps its area.
TEST_F(SystemPageTest, RefusedPasswordReadTouchesNeitherPageNorArea)
{
    // The window's password bytes are left as built, so every read in this test is refused.
    setControllerPassword("secret");
    struct Case {
        const char* what;
        int area;
        std::function<void()> edit;
        std::function<void()> read;
        std::function<QString()> shown;
        QString typed;
    };
    // The system case lifts the cover before typing the calibration value. The phone case types
    // into row 0.
    const Case cases[] = {
        {"system parameters", 5, [&] { panel->Button1Click(); panel->EditCALVAL->setText("77"); },
         [&] { panel->BitBtnReadSysPar->click(); }, [&] { return panel->EditCALVAL->text(); }, "77"},
        {"control phones", 6, [&] { phones()->enterCell(0, 0, "555"); },
         [&] { phones()->BitBtnReadControlPhones->click(); }, [&] { return cellText(phones(), 0, 0); }, "555"},
    };
    for (const Case& c : cases) {
        c.edit();
        // Taken after the edit, so an unchanged area shows the refused read neither packed the
        // edit in nor read the controller.
        const QByteArray before = window->image().area(c.area);
        c.read();
        EXPECT_EQ(window->image().area(c.area), before) << c.what;
        EXPECT_EQ(c.shown(), c.typed) << c.what;
    }
    // The typed phone is still pending after the refused read, and both panels show a reason.
    EXPECT_TRUE(phones()->hasPendingEdits());
    EXPECT_FALSE(panel->LabelSysParMsg->text().isEmpty());
    EXPECT_FALSE(phones()->LabelControlPhonesMsg->text().isEmpty());
}
