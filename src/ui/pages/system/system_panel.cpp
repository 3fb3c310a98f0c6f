/*
 * The system page and its control-phones tab: device values that are edited on purpose behind a
 * cover, and a grid of phone records from memory area 6. ControlPhonesPanel keeps one Row per
 * record (the record it came from, its raw bytes, the decoded record and the user's edited entry).
 * Typed cells reach enterCell through PhoneCellDelegate, and dragging a row number moves the rows'
 * contents. unpack reloads the rows only when no edit or move is pending. packRecords writes moved
 * or edited rows into the image and then reloads. SystemPanel copies its own fields and hands area
 * 6 to the phones panel; its buttons pass area 5 or 6 to the host's transfers.
 */
#include "ui/pages/system/system_panel.h"

#include "files/pcl_file.h"
#include "image/configuration.h"
#include "image/field_catalogue.h"
#include "ui/icons.h"
#include "ui/pages/kit/bindings.h"
#include "ui/pages/kit/controls.h"
#include "ui/pages/page_host.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace zel {

namespace {

// Text that is not a number counts as 0.
long long lenientNumber(const QString& text)
{
    // toLongLong fails on text such as "12a" or an empty edit, and the result is then 0 rather
    // than a partial value.
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    return ok ? v : 0;
}

// The grid's columns: the number, then one action column per output (slots 24..27),
// headed as the outputs are on the device page.
const char* const kPhoneHeading = QT_TRANSLATE_NOOP("SystemPanel", "Телефон");
// One heading per grid action column. They match the first kPhoneGridActions names of
// kActionOutputs, which are used as the column tooltips.
const QString kActionHeadings[kPhoneGridActions] = {QStringLiteral("R1"), QStringLiteral("R2"),
                                                    QStringLiteral("O1"), QStringLiteral("O2")};
// Names of every action slot of a record. The first four head the grid columns; the rest name the
// slots that only showRow's tooltip lists.
const QString kActionOutputs[kPhoneSlotCount] = {QStringLiteral("Реле 1"),  QStringLiteral("Реле 2"),
                                                 QCoreApplication::translate("SystemPanel", "Выход 1"), QCoreApplication::translate("SystemPanel", "Выход 2"),
                                                 QCoreApplication::translate("SystemPanel", "Выход 3"), QCoreApplication::translate("SystemPanel", "Выход 4"),
                                                 QCoreApplication::translate("SystemPanel", "Выход 5"), QCoreApplication::translate("SystemPanel", "резерв")};
const char* const kUnrecognisedRecord = QT_TRANSLATE_NOOP("SystemPanel", "не распознано");

// Twelve bytes per line, upper-case hex separated by spaces. For example, 30 bytes give lines of
// 12, 12 and 6 bytes, and empty input gives an empty string.
QString hexLines(const QByteArray& bytes)
{
    QStringList lines;
    for (int i = 0; i < bytes.size(); i += 12)
        lines << QString::fromLatin1(bytes.mid(i, 12).toHex(' ').toUpper());
    return lines.join('\n');
}

// The grid's editor; the panel decides whether the typed text is taken.
class PhoneCellDelegate : public QStyledItemDelegate {
public:
    explicit PhoneCellDelegate(ControlPhonesPanel* panel) : QStyledItemDelegate(panel), panel_(panel) {}
    // The model is never written here. enterCell stores the text in the panel's row and redraws
    // the item through showRow, so a refused text leaves the cell showing the value the row keeps.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        Q_UNUSED(model);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            panel_->enterCell(index.row(), index.column(), line->text());
    }

private:
    ControlPhonesPanel* panel_;
};

const char* const kPclFilter = QT_TRANSLATE_NOOP("SystemPanel", "Список управляющих телефонов (*.pcl)");
const char* const kPclOpenCaption = QT_TRANSLATE_NOOP("SystemPanel", "Открытие файла конфигурации");
const char* const kPclSaveCaption = QT_TRANSLATE_NOOP("SystemPanel", "Сохранение списка управляющих телефонов");

} // namespace

// ---------------------------------------------------------------------------------
// Control phones

ControlPhonesPanel::ControlPhonesPanel(PageHost* host, QWidget* parent) : QFrame(parent), host_(host)
{
    setObjectName("PanelControlPhones");
    Label83 = kit::label(this, "Label83", QCoreApplication::translate("SystemPanel", "Управляющие телефоны"), QRect(8, 6, 300, 18));
    kit::setBold(Label83);

    // Builds an auto-raised 25x25 tool button on the row at y 28. `icon` selects the picture from
    // actionIcon and `x` places the button.
    auto tool = [this](const char* name, const QString& hint, int icon, int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(actionIcon(icon));
        b->setAutoRaise(true);
        b->setGeometry(x, 28, 25, 25);
        return b;
    };
    SpeedButton5 = tool("SpeedButton5", QCoreApplication::translate("SystemPanel", "Очистить список телефонов"), 0, 8);
    SpeedButton10 = tool("SpeedButton10", QCoreApplication::translate("SystemPanel", "Открыть файл управляющих телефонов"), 1, 36);
    SpeedButton11 = tool("SpeedButton11", QCoreApplication::translate("SystemPanel", "Сохранить список управляющих телефонов в файл"), 2, 64);

    // One row per record of memory area 6. The row numbers are the fixed column; a row
    // is moved by dragging its number.
    StringGridControlPhones = new QTableWidget(kControlPhoneRecordCount, 1 + kPhoneGridActions, this);
    StringGridControlPhones->setObjectName("StringGridControlPhones");
    QStringList headings{QCoreApplication::translate("SystemPanel", kPhoneHeading)};
    for (const QString& h : kActionHeadings)
        headings << h;
    StringGridControlPhones->setHorizontalHeaderLabels(headings);
    QHeaderView* columnsHeader = StringGridControlPhones->horizontalHeader();
    for (int a = 0; a < kPhoneGridActions; ++a) {
        StringGridControlPhones->setColumnWidth(1 + a, 30);
        columnsHeader->setSectionResizeMode(1 + a, QHeaderView::Fixed);
        StringGridControlPhones->horizontalHeaderItem(1 + a)->setToolTip(kActionOutputs[a]);
    }
    columnsHeader->setSectionResizeMode(0, QHeaderView::Stretch); // room for 23 digits
    columnsHeader->setFixedHeight(20);
    QHeaderView* rowsHeader = StringGridControlPhones->verticalHeader();
    rowsHeader->setFixedWidth(32);
    rowsHeader->setMinimumSectionSize(20);
    rowsHeader->setDefaultSectionSize(20);
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Rows can be dragged by their numbers; rowDragged puts the header back and moves the row
    // contents instead.
    rowsHeader->setSectionsMovable(true);
    StringGridControlPhones->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridControlPhones->setTabKeyNavigation(true);
    // Each typed cell goes through the delegate to enterCell, which may refuse it.
    StringGridControlPhones->setItemDelegate(new PhoneCellDelegate(this));
    StringGridControlPhones->setGeometry(8, 56, 346, 324);
    // Until the first unpack the rows hold the factory record.
    const QByteArray factory(reinterpret_cast<const char*>(ControlPhoneRecordTemplate.data()), kControlPhoneRecordSize);
    // Every row starts with source equal to its own index and entry equal to its decoded entry, so
    // hasPendingEdits is false until the user acts.
    rows_.resize(kControlPhoneRecordCount);
    for (int r = 0; r < kControlPhoneRecordCount; ++r) {
        rows_[r].source = r;
        rows_[r].bytes = factory;
        rows_[r].decoded = DecodePhoneRecord(factory);
        rows_[r].entry = rows_[r].decoded.entry;
        for (int c = 0; c <= kPhoneGridActions; ++c)
            StringGridControlPhones->setItem(r, c, new QTableWidgetItem);
        showRow(r);
    }
    // Writes the row numbers 1..N into the vertical header.
    StringGridControlPhonesRowMoved();
    // The filter gives the grid its Delete key handling (see eventFilter).
    StringGridControlPhones->installEventFilter(this);
    connect(rowsHeader, &QHeaderView::sectionMoved, this,
            [this](int, int oldVisual, int newVisual) { rowDragged(oldVisual, newVisual); });

    Memo3 = kit::memo(this, "Memo3", QRect(362, 56, 322, 200));
    QStringList legend{QCoreApplication::translate("SystemPanel", "0 - выключить реле / выход"), QCoreApplication::translate("SystemPanel", "1 - включить реле / выход")};
    // Adds the legend lines S1 to S14, one per scenario code the cells accept.
    for (int s = 1; s <= 14; ++s)
        legend << QCoreApplication::translate("SystemPanel", "S%1 - запустить сценарий %1 на реле / выходе").arg(s);
    legend << QCoreApplication::translate("SystemPanel", " -   нет воздействия");
    Memo3->setPlainText(legend.join('\n'));

    ProgressBarControlPhones = kit::bar(this, "ProgressBarControlPhones", 0, 100, QRect(362, 264, 322, 16));
    LabelControlPhonesMsg = kit::messageLabel(this, "LabelControlPhonesMsg", QString(), QRect(362, 284, 322, 60));
    kit::setBold(LabelControlPhonesMsg);
    BitBtnProgControlPhones =
        kit::button(this, "BitBtnProgControlPhones", QCoreApplication::translate("SystemPanel", "Программировать"), QRect(362, 353, 118, 27));
    BitBtnReadControlPhones =
        kit::button(this, "BitBtnReadControlPhones", QCoreApplication::translate("SystemPanel", "Считать"), QRect(484, 353, 98, 27));
    BitBtnCompareControlPhones =
        kit::button(this, "BitBtnCompareControlPhones", QCoreApplication::translate("SystemPanel", "Сравнить"), QRect(586, 353, 98, 27));

    connect(SpeedButton5, &QToolButton::clicked, this, &ControlPhonesPanel::SpeedButton5Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &ControlPhonesPanel::SpeedButton10Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &ControlPhonesPanel::SpeedButton11Click);
    connect(BitBtnReadControlPhones, &QPushButton::clicked, this, &ControlPhonesPanel::BitBtnReadControlPhonesClick);
    connect(BitBtnProgControlPhones, &QPushButton::clicked, this, &ControlPhonesPanel::BitBtnProgControlPhonesClick);
    connect(BitBtnCompareControlPhones, &QPushButton::clicked, this, &ControlPhonesPanel::BitBtnCompareControlPhonesClick);

    // Every ask/show hook is stored as a callable, so the handlers below call them without knowing
    // the dialogs. An empty name means the dialog was cancelled.
    askOpenName = [this] {
        QFileDialog dlg(this, QCoreApplication::translate("SystemPanel", "Открыть список управляющих телефонов"), QString(), QCoreApplication::translate("SystemPanel", kPclFilter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setDefaultSuffix(QStringLiteral("pcl"));
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    askSaveName = [this] {
        QFileDialog dlg(this, QCoreApplication::translate("SystemPanel", "Сохранить список управляющих телефонов"), QString(), QCoreApplication::translate("SystemPanel", kPclFilter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("pcl"));
        // Qt's own overwrite question is off because SpeedButton11Click checks for an existing
        // file and asks through askOverwrite.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg.selectFile(QString());
        return dlg.exec() == QDialog::Accepted ? dlg.selectedFiles().value(0) : QString();
    };
    askOverwrite = [this] {
        return QMessageBox::warning(this, QCoreApplication::translate("SystemPanel", kPclSaveCaption), QCoreApplication::translate("SystemPanel", "Файл уже существует, заменить?"),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    // Plain text format, so that paths and reasons appear literally even if they contain markup
    // characters.
    showWarning = [this](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

// Labels each logical row with its visual position plus one. rowDragged restores the plain order,
// so the labels read 1..N. Missing header items are created on the first call.
void ControlPhonesPanel::StringGridControlPhonesRowMoved()
{
    QHeaderView* h = StringGridControlPhones->verticalHeader();
    for (int logical = 0; logical < StringGridControlPhones->rowCount(); ++logical) {
        const QString number = QString::number(h->visualIndex(logical) + 1);
        if (QTableWidgetItem* item = StringGridControlPhones->verticalHeaderItem(logical))
            item->setText(number);
        else
            StringGridControlPhones->setVerticalHeaderItem(logical, new QTableWidgetItem(number));
    }
}

// Example: dragging row 2 to row 5 shifts rows 3, 4 and 5 up to 2, 3 and 4 and puts the old row 2
// at 5, both in the grid items and in rows_. Row 5 then keeps source 2, which makes packRecords
// copy record 2 into record 5.
void ControlPhonesPanel::rowDragged(int oldVisual, int newVisual)
{
    if (oldVisual == newVisual)
        return;
    // The open editor is committed first, so its text lands in its own row before the rows shift.
    commitOpenEditor();
    // The header goes back to its plain order and the row's contents move instead,
    // so that row r on screen is always the row that packs into record r.
    QHeaderView* h = StringGridControlPhones->verticalHeader();
    {
        // The blocker stops the reverse move from emitting sectionMoved, which would call
        // rowDragged again.
        const QSignalBlocker blocker(h);
        h->moveSection(newVisual, oldVisual);
    }
    const int columns = StringGridControlPhones->columnCount();
    QList<QTableWidgetItem*> moving;
    for (int c = 0; c < columns; ++c)
        moving << StringGridControlPhones->takeItem(oldVisual, c);
    // The moving row is copied before the loop overwrites its slot.
    const Row movingRow = rows_[oldVisual];
    const int step = newVisual > oldVisual ? 1 : -1;
    for (int r = oldVisual; r != newVisual; r += step) {
        for (int c = 0; c < columns; ++c)
            StringGridControlPhones->setItem(r, c, StringGridControlPhones->takeItem(r + step, c));
        rows_[r] = rows_[r + step];
    }
    for (int c = 0; c < columns; ++c)
        StringGridControlPhones->setItem(newVisual, c, moving[c]);
    rows_[newVisual] = movingRow;
    // Keeps the current cell on the moved row, in the same column, or column 0 if there was none.
    StringGridControlPhones->setCurrentCell(newVisual, qMax(0, StringGridControlPhones->currentColumn()));
    StringGridControlPhonesRowMoved();
}

void ControlPhonesPanel::showRow(int row)
{
    // Unrecognised rows are shown as a grey, non-editable marker, with the raw bytes in the
    // tooltip. Recognised rows show the edited entry, not the decoded one.
    const Row& r = rows_[row];
    const bool unrecognised = r.decoded.kind == PhoneRecordKind::Unrecognised;
    QString tip;
    if (unrecognised) {
        tip = QCoreApplication::translate("SystemPanel", "Запись не распознана, она передаётся и сохраняется без изменений:\n") + hexLines(r.bytes);
    } else {
        // Actions for the outputs the grid has no column for stay in the record.
        QStringList others;
        // Lists actions only for slots kPhoneGridActions..kPhoneSlotCount-1 that hold something
        // other than kPhoneNoAction. The tooltip stays empty when there are none.
        for (int s = kPhoneGridActions; s < kPhoneSlotCount; ++s)
            if (r.decoded.slotCodes[s] != kPhoneNoAction)
                others << kActionOutputs[s] + QStringLiteral(": ") + PhoneActionText(r.decoded.slotCodes[s]);
        if (!others.isEmpty())
            tip = QCoreApplication::translate("SystemPanel", "Другие действия этой записи: ") + others.join(QStringLiteral(", "));
    }
    for (int c = 0; c <= kPhoneGridActions; ++c) {
        QTableWidgetItem* item = StringGridControlPhones->item(row, c);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!unrecognised)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (unrecognised)
            item->setText(c == 0 ? QCoreApplication::translate("SystemPanel", kUnrecognisedRecord) : QString());
        else
            item->setText(c == 0 ? r.entry.number : PhoneActionText(r.entry.actions[c - 1]));
        // A recognised row shows its tooltip on the number column only; an unrecognised row shows
        // the hex on every column.
        item->setToolTip(c == 0 || unrecognised ? tip : QString());
        item->setForeground(unrecognised ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
    }
}

bool ControlPhonesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Delete empties the selected cells, as typing an empty text into each would.
    // (While a cell is edited its editor has the keys, not the grid.)
    if (watched == StringGridControlPhones && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Only editable cells are emptied, so unrecognised rows are skipped. Returning true keeps
        // the grid from handling Delete itself.
        for (QTableWidgetItem* item : StringGridControlPhones->selectedItems())
            if (item->flags() & Qt::ItemIsEditable)
                enterCell(item->row(), item->column(), QString());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool ControlPhonesPanel::rowIsUnrecognised(int row) const
{
    // Rows outside the range count as recognised (false).
    return row >= 0 && row < int(rows_.size()) && rows_[row].decoded.kind == PhoneRecordKind::Unrecognised;
}

bool ControlPhonesPanel::hasPendingEdits() const
{
    // Pending means a row was moved (its source is not its index) or its entry differs from what
    // was decoded.
    for (int r = 0; r < int(rows_.size()); ++r)
        if (rows_[r].source != r || rows_[r].entry != rows_[r].decoded.entry)
            return true;
    return false;
}

void ControlPhonesPanel::commitOpenEditor()
{
    // Sends the editor's text through the delegate's setModelData, and so through enterCell, then
    // closes the editor. Callers do this before they read rows_.
    if (QWidget* editor = StringGridControlPhones->indexWidget(StringGridControlPhones->currentIndex())) {
        QAbstractItemDelegate* delegate = StringGridControlPhones->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void ControlPhonesPanel::unpackRecords(const DeviceImage& image)
{
    // The editor is closed without committing, since every row is replaced below and its typed
    // text would belong to the old rows.
    if (QWidget* editor = StringGridControlPhones->indexWidget(StringGridControlPhones->currentIndex()))
        emit StringGridControlPhones->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    for (int r = 0; r < kControlPhoneRecordCount; ++r) {
        Row& row = rows_[r];
        row.source = r;
        row.bytes = PhoneRecordBytes(image, r);
        row.decoded = DecodePhoneRecord(row.bytes);
        row.entry = row.decoded.entry;
        showRow(r);
    }
    // Clears a refusal message if the label still shows it.
    showInputMessage(QString());
}

void ControlPhonesPanel::unpack(const DeviceImage& image)
{
    commitOpenEditor();
    // A pending edit or move is kept, not overwritten by the image, so showing the page again does
    // not lose grid work that has not been packed.
    if (!hasPendingEdits())
        unpackRecords(image);
}

void ControlPhonesPanel::packRecords(DeviceImage& image)
{
    commitOpenEditor();
    // With nothing moved or edited, the image is left untouched.
    if (!hasPendingEdits())
        return;
    // Sources are read before anything is written: moved rows may swap records.
    const QByteArray area = image.area(6);
    for (int r = 0; r < kControlPhoneRecordCount; ++r) {
        const Row& row = rows_[r];
        // Unrecognised rows never count as edited; they are written only when moved, and then
        // copied byte for byte.
        const bool edited = row.decoded.kind != PhoneRecordKind::Unrecognised && row.entry != row.decoded.entry;
        if (row.source == r && !edited)
            continue;
        // The source record's bytes come from the copy taken before the writes: header size plus
        // record size times source. Example: rows 0 and 1 swapped give row 0 source 1 and row 1
        // source 0, and each still reads the other's original bytes.
        const QByteArray base =
            area.mid(kControlPhonesHeaderSize + kControlPhoneRecordSize * row.source, kControlPhoneRecordSize);
        // An edited row is written from its source bytes with the new entry. A moved, unedited row
        // is copied as is.
        if (edited)
            WritePhoneRecord(image, r, base, row.entry);
        else
            CopyPhoneRecord(image, r, base);
    }
    // Reloading makes source equal to index and decoded equal to what was written, so
    // hasPendingEdits is false afterwards.
    unpackRecords(image);
}

QString ControlPhonesPanel::enterCell(int row, int column, const QString& text)
{
    // Returns the refusal text, or an empty string when the text was taken.
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column > kPhoneGridActions)
        return QCoreApplication::translate("SystemPanel", "Нет такой клетки");
    Row& r = rows_[row];
    QString reason;
    const QString typed = text.trimmed();
    if (r.decoded.kind == PhoneRecordKind::Unrecognised) {
        reason = QCoreApplication::translate("SystemPanel", "Строка %1: запись не распознана и не изменяется.").arg(row + 1);
    } else if (column == 0) {
        // Every space is dropped, not only those at the ends. For example, "+7 900 123" becomes
        // "+7900123" before it is checked.
        QString number;
        for (QChar c : typed)
            if (!c.isSpace())
                number += c;
        // On BadCharacter or TooLong the entry keeps its old number, and the reason quotes the
        // text as typed.
        switch (CheckPhoneNumber(number)) {
        case PhoneNumberCheck::Ok:
            r.entry.number = number;
            break;
        case PhoneNumberCheck::BadCharacter:
            reason = QCoreApplication::translate("SystemPanel", "Строка %1: номер «%2» не принят, допустимы только цифры и знак «+» в начале.")
                         .arg(row + 1)
                         .arg(typed);
            break;
        case PhoneNumberCheck::TooLong:
            reason = QCoreApplication::translate("SystemPanel", "Строка %1: номер «%2» не принят, в номере не более %3 знаков.")
                         .arg(row + 1)
                         .arg(typed)
                         .arg(kPhoneNumberMaxLength);
            break;
        }
    } else if (const std::optional<std::uint8_t> code = ParsePhoneAction(typed)) {
        r.entry.actions[column - 1] = *code;
    } else {
        reason = QCoreApplication::translate("SystemPanel", "Строка %1, %2: «%3» не принято, допустимы 0, 1, S1 - S14 или пусто.")
                     .arg(row + 1)
                     .arg(kActionOutputs[column - 1], typed);
    }
    // The redraw shows what the row now holds, so a refused text reverts to the kept value.
    showRow(row);
    showInputMessage(reason);
    // The refusal also pops up as a tooltip under the cell, but only while the grid is on screen.
    if (!reason.isEmpty() && StringGridControlPhones->isVisible()) {
        const QRect cell = StringGridControlPhones->visualItemRect(StringGridControlPhones->item(row, column));
        QToolTip::showText(StringGridControlPhones->viewport()->mapToGlobal(cell.bottomLeft()), reason,
                           StringGridControlPhones);
    }
    return reason;
}

void ControlPhonesPanel::showInputMessage(const QString& text)
{
    // A refusal stays until the next accepted cell; a transfer's text is left alone.
    if (text.isEmpty()) {
        // An empty text clears the label only if it still shows the last refusal, so a message a
        // transfer wrote since then stays.
        if (!lastInputMessage_.isEmpty() && LabelControlPhonesMsg->text() == lastInputMessage_)
            LabelControlPhonesMsg->clear();
        lastInputMessage_.clear();
        return;
    }
    // A refusal is shown in red and remembered until the next accepted cell.
    LabelControlPhonesMsg->setText(text);
    QPalette pal = LabelControlPhonesMsg->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    LabelControlPhonesMsg->setPalette(pal);
    lastInputMessage_ = text;
}

void ControlPhonesPanel::SpeedButton5Click()
{
    if (!host_)
        return;
    // `step` lives until the handler returns, so the reset and both reloads happen while it is
    // held.
    const auto step = host_->imageStep(SpeedButton5->toolTip());
    ResetControlPhones(host_->image());
    // The rows are reloaded unconditionally, which drops any pending grid edits along with the
    // cleared records.
    unpackRecords(host_->image());
    host_->unpackPage(host_->currentPage());
}

void ControlPhonesPanel::SpeedButton10Click()
{
    if (!host_)
        return;
    const QString path = askOpenName();
    if (path.isEmpty())
        return;
    const auto step = host_->imageStep(SpeedButton10->toolTip());
    // A result of 1 or 2 shows a warning and leaves the rows as they are. Any other result reloads
    // the rows and the current page from the image.
    const int result = ReadControlPhonesFile(host_->image(), path);
    if (result == 1)
        showWarning(QCoreApplication::translate("SystemPanel", kPclOpenCaption), QCoreApplication::translate("SystemPanel", "Невозможно открыть файл"));
    else if (result == 2)
        showWarning(QCoreApplication::translate("SystemPanel", kPclOpenCaption), QCoreApplication::translate("SystemPanel", "Неизвестный формат файла"));
    else {
        unpackRecords(host_->image());
        host_->unpackPage(host_->currentPage());
    }
}

void ControlPhonesPanel::SpeedButton11Click()
{
    if (!host_)
        return;
    // Packing and then unpacking the current page puts the grid's edits into the image before the
    // file is written from it.
    host_->packPage(host_->currentPage());
    host_->unpackPage(host_->currentPage());
    const QString path = askSaveName();
    if (path.isEmpty())
        return;
    // An existing file is replaced only after a Yes; cancelling the dialog or answering No writes
    // nothing.
    if (QFileInfo::exists(path) && !askOverwrite())
        return;
    QString reason;
    // A nonzero result reports the path together with the reason the writer gave.
    if (WriteControlPhonesFile(host_->image(), path, &reason) != 0)
        showWarning(QCoreApplication::translate("SystemPanel", kPclSaveCaption), QCoreApplication::translate("SystemPanel", "Невозможно сохранить файл\n%1: %2").arg(path, reason));
}

void ControlPhonesPanel::BitBtnReadControlPhonesClick()
{
    if (!host_)
        return;
    const auto step = host_->imageStep(QCoreApplication::translate("SystemPanel", "Считать управляющие телефоны"));
    // The Program button is enabled only after a read of area 6 that the host reports as
    // successful.
    if (host_->transferArea(AreaTransfer::Read, {6, LabelControlPhonesMsg, ProgressBarControlPhones}))
        BitBtnProgControlPhones->setEnabled(true);
}

void ControlPhonesPanel::BitBtnProgControlPhonesClick()
{
    // Programming and comparing leave the buttons as they are.
    if (host_)
        host_->transferArea(AreaTransfer::Program, {6, LabelControlPhonesMsg, ProgressBarControlPhones});
}

void ControlPhonesPanel::BitBtnCompareControlPhonesClick()
{
    if (host_)
        host_->transferArea(AreaTransfer::Compare, {6, LabelControlPhonesMsg, ProgressBarControlPhones});
}

// ---------------------------------------------------------------------------------
// System parameters

SystemPanel::SystemPanel(PageHost* host, QWidget* parent)
    : SectionPanel(QStringLiteral("Panel11"), QStringLiteral("Label86"), parent), host_(host)
{
    // Hides the cover over the fields (see Button1Click).
    Button1 = kit::button(this, "Button1", QCoreApplication::translate("SystemPanel", "Разрешить редактирование"), QRect(8, 32, 220, 25));
    TabSystem = new QTabWidget(this);
    TabSystem->setObjectName("TabSystem");
    TabSystem->setGeometry(4, 62, 700, 424);

    auto* sys = new QWidget;
    sys->setObjectName("TabSystemParameters");
    TabSystem->addTab(sys, QCoreApplication::translate("SystemPanel", "Системные параметры"));
    // Created without a parent; addTab below reparents it into the tab widget.
    PanelControlPhones = new ControlPhonesPanel(host);
    TabSystem->addTab(PanelControlPhones, QCoreApplication::translate("SystemPanel", "Управляющие телефоны"));

    GroupBox24 =
        kit::group(sys, "GroupBox24", QCoreApplication::translate("SystemPanel", " Калибровочное значение хода часов "), QRect(8, 8, 440, 56));
    kit::label(GroupBox24, "Label106", QCoreApplication::translate("SystemPanel", "Каждые "), QRect(10, 26, 48, 18));
    EditCALVAL = kit::edit(GroupBox24, "EditCALVAL", QRect(60, 24, 80, 22));
    kit::label(GroupBox24, "Label107", QCoreApplication::translate("SystemPanel", "секунд, "), QRect(146, 26, 56, 18));
    ComboBoxCALDIR = kit::catalogueList(GroupBox24, "ComboBoxCALDIR", QRect(206, 24, 224, 22));

    GroupBox41 = kit::group(sys, "GroupBox41", QCoreApplication::translate("SystemPanel", " Тип резервной батареи "), QRect(8, 72, 440, 56));
    ComboBoxBatteryType = kit::catalogueList(GroupBox41, "ComboBoxBatteryType", QRect(10, 24, 420, 22));

    CheckBoxFWUpdateEnable = kit::check(
        sys, "CheckBoxFWUpdateEnable", QCoreApplication::translate("SystemPanel", "Разрешено входить в режим обновления микропрограммы GSM модуля"),
        QRect(8, 138, 660, 20));
    CheckBoxCRCCheckDisable =
        kit::check(sys, "CheckBoxCRCCheckDisable", QCoreApplication::translate("SystemPanel", "Не проверять CRC при считывании ключей TouchMemory"),
                   QRect(8, 162, 660, 20));

    ProgressBarSysPar = kit::bar(sys, "ProgressBarSysPar", 0, 100, QRect(8, 200, 440, 16));
    LabelSysParMsg = kit::messageLabel(sys, "LabelSysParMsg", QString(), QRect(8, 224, 670, 48));
    kit::setBold(LabelSysParMsg);
    BitBtnReadSysPar = kit::button(sys, "BitBtnReadSysPar", QCoreApplication::translate("SystemPanel", "Считать"), QRect(456, 194, 100, 27));
    BitBtnProgSysPar =
        kit::button(sys, "BitBtnProgSysPar", QCoreApplication::translate("SystemPanel", "Программировать"), QRect(562, 194, 120, 27));
    BitBtnProgSysPar->setEnabled(false); // only after this area was read in this run

    // The cover over the fields: they are per-unit values, edited on purpose only.
    Panel13 = new QFrame(sys);
    Panel13->setObjectName("Panel13");
    Panel13->setAutoFillBackground(true);
    Panel13->setFrameShape(QFrame::StyledPanel);
    Panel13->setGeometry(0, 0, 692, 394);
    // Three cover labels stacked 100 pixels apart.
    const char* coverNames[3] = {"Label108", "Label110", "Label109"};
    const QString coverTexts[3] = {
        QCoreApplication::translate("SystemPanel", "Системные параметры имеют индивидуальные значения для каждого экземпляра устройства и "
                       "устанавливаются при производстве. Если необходимо изменить любой из этих параметров, "
                       "считайте предустановленные значения, после изменения запрограммируйте."),
        QCoreApplication::translate("SystemPanel", "Эти значения не сохраняются в файле конфигурации и ни как не связанны с конфигурационными "
                       "параметрами. Программирование доступно только из этого режима и ни как не влияет на "
                       "конфигурацию прибора, так же как и конфигурирование не изменяет эти значения."),
        QCoreApplication::translate("SystemPanel", "Для того, что бы новые значения вступили в силу необходимо перезапустить устройство. Для "
                       "этого отключите и включите питание устройства или нажмите кнопку [Перезапустить]."),
    };
    for (int i = 0; i < 3; ++i) {
        QLabel* l = kit::messageLabel(Panel13, coverNames[i], coverTexts[i], QRect(16, 16 + 100 * i, 660, 90));
        kit::setBold(l);
        kit::setTextColour(l, Qt::black);
    }
    // The cover is raised above the group boxes created before it, so it hides them until Button1
    // is clicked.
    Panel13->raise();

    connect(Button1, &QPushButton::clicked, this, &SystemPanel::Button1Click);
    connect(BitBtnReadSysPar, &QPushButton::clicked, this, &SystemPanel::BitBtnReadSysParClick);
    connect(BitBtnProgSysPar, &QPushButton::clicked, this, &SystemPanel::BitBtnProgSysParClick);
}

void SystemPanel::unpackControls(const DeviceImage& image, int page)
{
    Q_UNUSED(page);
    const FieldDef& cal = kit::field("EditCALVAL");
    // The calibration value is shown as the plain decimal number held in its bits.
    EditCALVAL->setText(QString::number(image.bits(cal.offset, cal.bitLow, cal.bitCount)));
    kit::unpackList(image, ComboBoxCALDIR);
    kit::unpackList(image, ComboBoxBatteryType);
    kit::unpackFlag(image, CheckBoxFWUpdateEnable);
    kit::unpackFlag(image, CheckBoxCRCCheckDisable);
    // The phones grid keeps pending edits (see ControlPhonesPanel::unpack).
    PanelControlPhones->unpack(image);
}

void SystemPanel::packControls(DeviceImage& image, int page)
{
    Q_UNUSED(page);
    const FieldDef& cal = kit::field("EditCALVAL");
    const QString trimmed = EditCALVAL->text().trimmed();
    // Tidied only when needed: a pack into a copy (the edit check) keeps the edit's undo.
    if (EditCALVAL->text() != trimmed)
        EditCALVAL->setText(trimmed);
    // Clamps to the field's width. With an 8-bit field, all is 255: "300" stores 255, "abc" stores
    // 0 and "42" stores 42.
    const long long v = lenientNumber(trimmed);
    const std::uint32_t all = (1u << cal.bitCount) - 1;
    image.setBits(cal.offset, cal.bitLow, cal.bitCount, v > all ? all : static_cast<std::uint32_t>(v) & all);
    kit::packList(image, ComboBoxCALDIR);
    kit::packList(image, ComboBoxBatteryType);
    kit::packFlag(image, CheckBoxFWUpdateEnable);
    kit::packFlag(image, CheckBoxCRCCheckDisable);
    // Writes the grid's moved or edited records into area 6 and reloads the grid.
    PanelControlPhones->packRecords(image);
}

void SystemPanel::Button1Click()
{
    // Once hidden, no code here shows the cover again, and Button1 stays disabled.
    Panel13->hide();
    Button1->setEnabled(false);
}

void SystemPanel::BitBtnReadSysParClick()
{
    if (!host_)
        return;
    const auto step = host_->imageStep(QCoreApplication::translate("SystemPanel", "Считать системные параметры"));
    // A successful read of area 5 enables Program, which starts disabled.
    if (host_->transferArea(AreaTransfer::Read, {5, LabelSysParMsg, ProgressBarSysPar}))
        BitBtnProgSysPar->setEnabled(true);
}

void SystemPanel::BitBtnProgSysParClick()
{
    if (host_)
        host_->transferArea(AreaTransfer::Program, {5, LabelSysParMsg, ProgressBarSysPar});
}

void SystemPanel::showControlPhones()
{
    // Switches the tab widget to the control-phones tab.
    TabSystem->setCurrentWidget(PanelControlPhones);
}

} // namespace zel
