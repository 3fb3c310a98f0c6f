// widget_dump: writes what a user of the window sees, and what its pages store, to
// one text file: every widget of the main window, of each of its 51 pages, of every
// dialog it opens and of its two docks (class, object name, geometry, visibility,
// texts, items, tips, fonts and colours set on them, a hash of how each page and
// dialog draws), and hashes of the device image after the page visits. Run it before
// and after a reorganisation of the window's code and compare the two files: any
// difference is a change a user would see, or a change of what the pages pack.
//
//   QT_QPA_PLATFORM=offscreen build/tests/widget_dump before.txt
//   QT_QPA_PLATFORM=offscreen build/tests/widget_dump before-en.txt --english assets/lng.txt
//   diff before.txt after.txt
//
// The window starts in an empty temporary directory (no settings, no last
// configuration, no language file unless --english copies one there), without its
// start timer and with no port, as a first start on a machine without the controller.
// The dump holds no time, pointer, temporary path or hash order, so two runs of the
// same code give the same file.

#include "image/device_image.h"
#include "image/field_catalogue.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/dialogs/provision_dialog.h"
#include "ui/interface_texts.h"
#include "ui/pages/inputs/calibration_dialog.h"
#include "ui/pages/section_panel.h"
#include "ui/qt_translations.h"
#include "ui/window/main_window.h"
#include "ui/window/differences_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QValidator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

using namespace zel;

namespace {

// Returns the SHA-256 of the bytes as lowercase hex text, 64 characters long.
QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The pixels only (no row padding), with the size in front.
QString imageHash(QImage image)
{
    // A null image has no pixels to hash, so it gets a fixed marker instead.
    if (image.isNull())
        return QStringLiteral("null");
    // Converting to one format makes the hash depend only on the pixels and not on the format the
    // image was drawn in. The loop then copies width*4 bytes of each scan line, which leaves out
    // any padding at the end of a line.
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The size in front keeps images with the same bytes but different shapes apart: 2x8 and 4x4
    // pixels give different hashes.
    QByteArray bytes = QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()) + ':';
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    // Only the first 16 hex characters (64 bits) are kept, which tells drawings apart and keeps
    // dump lines short.
    return sha256(bytes).left(16);
}

QString iconHash(const QIcon& icon)
{
    // Every icon is drawn at one fixed 16x16 size, so an icon holding several sizes still gives a
    // single stable value.
    return icon.isNull() ? QStringLiteral("none") : imageHash(icon.pixmap(QSize(16, 16)).toImage());
}

// Puts the text in double quotes and escapes backslash, quote and control characters so each value
// stays on one dump line. A newline becomes a backslash and n; character 1 becomes \x01, as four
// characters.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == '\\')
            out += QStringLiteral("\\\\");
        else if (c == '"')
            out += QStringLiteral("\\\"");
        else if (c == '\n')
            out += QStringLiteral("\\n");
        else if (c == '\r')
            out += QStringLiteral("\\r");
        else if (c == '\t')
            out += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + '"';
}

QString rect(const QRect& r)
{
    // Writes geometry as position and size: a widget at 10,20 that is 100 wide and 30 high gives
    // (10,20 100x30).
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString hex(qint64 value)
{
    // Writes a number in hex with a 0x prefix: 132 gives 0x84.
    return QStringLiteral("0x") + QString::number(value, 16);
}

// Turns a role or property value into one line of text. Strings and string lists are quoted (lists
// joined with |), fonts are quoted, colours print as #AARRGGBB, a brush prints its colour and
// style number, pictures print by hash and sizes print as WxH. Any other type uses its string
// conversion.
QString variantText(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("<invalid>");
    switch (v.typeId()) {
    case QMetaType::QString:
        return quoted(v.toString());
    case QMetaType::QStringList:
        return quoted(v.toStringList().join(QStringLiteral("|")));
    case QMetaType::QFont:
        return quoted(v.value<QFont>().toString());
    case QMetaType::QColor:
        return v.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QBrush: {
        const QBrush b = v.value<QBrush>();
        return b.color().name(QColor::HexArgb) + '/' + QString::number(int(b.style()));
    }
    case QMetaType::QIcon:
        return QStringLiteral("icon:") + iconHash(v.value<QIcon>());
    case QMetaType::QPixmap:
        return QStringLiteral("pixmap:") + imageHash(v.value<QPixmap>().toImage());
    case QMetaType::QImage:
        return QStringLiteral("image:") + imageHash(v.value<QImage>());
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }
    default:
        break;
    }
    const QString text = v.toString();
    // A type that has no text form would print as nothing, so its type name in angle brackets
    // shows that a value is there.
    if (text.isEmpty() && v.isValid() && !v.canConvert<QString>())
        return QStringLiteral("<%1>").arg(QString::fromLatin1(v.typeName()));
    return text;
}

// Shortcuts are written in portable text and joined with commas, so the text does not depend on
// the platform's key names.
QString keys(const QList<QKeySequence>& sequences)
{
    QStringList out;
    for (const QKeySequence& k : sequences)
        out << k.toString(QKeySequence::PortableText);
    return out.join(QStringLiteral(","));
}

// Collects the dump as a list of lines, indented by two spaces per depth. action and menu call
// each other for submenus, model and rows walk item models, and widget recurses over child
// widgets. main sets skipPanels_ and clockFollowing_ around single calls to top and resets them
// afterwards.
class Dump {
public:
    // Depth 2 gives four spaces of indent.
    void line(int depth, const QString& text) { lines_ << QString(depth * 2, ' ') + text; }
    // An empty line before each heading keeps sections apart in a diff.
    void section(const QString& title) { lines_ << QString() << QStringLiteral("== ") + title; }

    void action(int depth, const QAction* a)
    {
        // A separator needs only its name and whether it is shown.
        if (a->isSeparator()) {
            line(depth, QStringLiteral("separator %1%2").arg(quoted(a->objectName()), a->isVisible() ? "" : " hidden"));
            return;
        }
        QStringList f{QStringLiteral("action"), quoted(a->objectName()), quoted(a->text())};
        f << (a->isEnabled() ? QStringLiteral("en") : QStringLiteral("dis"));
        if (!a->isVisible())
            f << QStringLiteral("hidden");
        // The shortcut context number is written too, since the same keys with another context
        // reach different widgets.
        if (!a->shortcuts().isEmpty())
            f << QStringLiteral("keys=") + keys(a->shortcuts()) + '/' + QString::number(int(a->shortcutContext()));
        if (a->isCheckable())
            f << QStringLiteral("checked=%1").arg(a->isChecked());
        if (!a->icon().isNull())
            f << QStringLiteral("icon=") + iconHash(a->icon());
        // A tip that equals the text with its & markers removed is left out, so only tips that
        // differ from the text appear.
        if (!a->toolTip().isEmpty() && a->toolTip() != QString(a->text()).remove('&'))
            f << QStringLiteral("tip=") + quoted(a->toolTip());
        if (!a->statusTip().isEmpty())
            f << QStringLiteral("status=") + quoted(a->statusTip());
        line(depth, f.join(' '));
        // A submenu is written under its action, one level deeper.
        if (QMenu* m = a->menu())
            menu(depth + 1, m);
    }

    void menu(int depth, const QMenu* m)
    {
        // Writes the menu's name, title and whether it is enabled, then each of its actions one
        // level deeper.
        line(depth, QStringLiteral("menu %1 %2 %3").arg(quoted(m->objectName()), quoted(m->title()),
                                                       m->isEnabled() ? "en" : "dis"));
        for (const QAction* a : m->actions())
            action(depth + 1, a);
    }

    void model(int depth, const QAbstractItemModel* model, const QAbstractItemView* view)
    {
        // The first line gives the model's class, its size and its horizontal headers.
        const int columns = model->columnCount();
        QStringList headers;
        for (int c = 0; c < columns; ++c)
            headers << quoted(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        line(depth, QStringLiteral("model %1 rows=%2 cols=%3 headers=[%4]")
                        .arg(QString::fromLatin1(model->metaObject()->className()))
                        .arg(model->rowCount())
                        .arg(columns)
                        .arg(headers.join(',')));
        const auto* table = qobject_cast<const QTableView*>(view);
        // Row headers are written only for a table view whose vertical header is shown, because
        // otherwise the user does not see them.
        if (table && table->verticalHeader()->isVisible()) {
            QStringList rowHeaders;
            for (int r = 0; r < model->rowCount(); ++r)
                rowHeaders << quoted(model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString());
            line(depth, QStringLiteral("row headers=[%1]").arg(rowHeaders.join(',')));
        }
        if (view && view->currentIndex().isValid())
            line(depth, QStringLiteral("current=%1,%2").arg(view->currentIndex().row()).arg(view->currentIndex().column()));
        // The view is passed as a tree only when it is one, so only trees get expanded or
        // collapsed marks.
        rows(depth, model, QModelIndex(), qobject_cast<const QTreeView*>(view));
    }

    void rows(int depth, const QAbstractItemModel* model, const QModelIndex& parent, const QTreeView* tree)
    {
        // Walks depth first: each row is written, then its children one level deeper, so a
        // branch's rows follow its parent line.
        const int columns = model->columnCount(parent);
        for (int r = 0; r < model->rowCount(parent); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << cell(model, model->index(r, c, parent));
            const QModelIndex first = model->index(r, 0, parent);
            QString head = QStringLiteral("row %1:").arg(r);
            // A tree row with children gets [+] when expanded and [-] when collapsed.
            if (tree && model->hasChildren(first))
                head += tree->isExpanded(first) ? QStringLiteral(" [+]") : QStringLiteral(" [-]");
            line(depth, head + ' ' + cells.join(QStringLiteral(" | ")));
            // Children are written for collapsed branches and for views that are not trees as
            // well, so content the user cannot see yet is also compared.
            if (model->hasChildren(first))
                rows(depth + 1, model, first, tree);
        }
    }

    // Short names for item roles. Roles from Qt::UserRole up are counted from it, so UserRole+2
    // prints user2. Any other unnamed role prints its number.
    static QString roleName(int role)
    {
        switch (role) {
        case Qt::DecorationRole:
            return QStringLiteral("icon");
        case Qt::EditRole:
            return QStringLiteral("edit");
        case Qt::ToolTipRole:
            return QStringLiteral("tip");
        case Qt::StatusTipRole:
            return QStringLiteral("status");
        case Qt::FontRole:
            return QStringLiteral("font");
        case Qt::TextAlignmentRole:
            return QStringLiteral("align");
        case Qt::BackgroundRole:
            return QStringLiteral("bg");
        case Qt::ForegroundRole:
            return QStringLiteral("fg");
        case Qt::CheckStateRole:
            return QStringLiteral("check");
        default:
            return role >= Qt::UserRole ? QStringLiteral("user%1").arg(role - Qt::UserRole) : QString::number(role);
        }
    }

    static QString cell(const QAbstractItemModel* model, const QModelIndex& index)
    {
        // itemData returns a QMap, so the extra roles come in ascending role order whatever order
        // the model set them in.
        const QMap<int, QVariant> roles = model->itemData(index);
        QString out = quoted(roles.value(Qt::DisplayRole).toString());
        for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
            const int role = it.key();
            // The display text is already first, and an edit value equal to it would only repeat
            // it.
            if (role == Qt::DisplayRole || (role == Qt::EditRole && it.value() == roles.value(Qt::DisplayRole)))
                continue;
            out += QStringLiteral(" {%1=%2}").arg(roleName(role), variantText(it.value()));
        }
        // Flags other than those items of the item widgets start with.
        constexpr Qt::ItemFlags common = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
                                         | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable;
        const Qt::ItemFlags flags = model->flags(index);
        // Flags are written only when they differ from the three usual sets: an item that is only
        // enabled (0x20) prints {flags=0x20}.
        if (flags != common && flags != (common | Qt::ItemIsEditable) && flags != (Qt::ItemIsSelectable | Qt::ItemIsEnabled))
            out += QStringLiteral(" {flags=%1}").arg(hex(int(flags)));
        return out;
    }

    // The properties a user can see of one widget, by what kind of widget it is.
    QStringList details(const QWidget* w)
    {
        // Each block below tests one widget class with qobject_cast. A widget of several matching
        // classes collects the fields of each; a QCheckBox gets both the button text and its check
        // state. Entries left empty are removed at the end.
        QStringList f;
        if (w->isWindow() && !w->windowTitle().isEmpty())
            f << QStringLiteral("title=") + quoted(w->windowTitle());
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            f << QStringLiteral("text=") + quoted(l->text());
            f << QStringLiteral("format=%1 align=%2").arg(int(l->textFormat())).arg(hex(int(l->alignment())));
            if (l->wordWrap())
                f << QStringLiteral("wrap");
            if (!l->pixmap().isNull())
                f << QStringLiteral("pixmap=") + imageHash(l->pixmap().toImage());
            if (l->buddy())
                f << QStringLiteral("buddy=") + quoted(l->buddy()->objectName());
        }
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            f << QStringLiteral("text=") + quoted(b->text());
            // A check box gives its three-state value and tristate mode; other buttons give
            // checked only if they are checkable.
            if (const auto* c = qobject_cast<const QCheckBox*>(w))
                f << QStringLiteral("check=%1%2").arg(int(c->checkState())).arg(c->isTristate() ? "/tri" : "");
            else if (b->isCheckable())
                f << QStringLiteral("checked=%1").arg(b->isChecked());
            if (!b->icon().isNull())
                f << QStringLiteral("icon=") + iconHash(b->icon());
            if (!b->shortcut().isEmpty())
                f << QStringLiteral("key=") + b->shortcut().toString(QKeySequence::PortableText);
            if (const auto* t = qobject_cast<const QToolButton*>(w)) {
                if (t->defaultAction())
                    f << QStringLiteral("action=") + quoted(t->defaultAction()->objectName());
                f << QStringLiteral("style=%1").arg(int(t->toolButtonStyle()));
            }
        }
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            f << QStringLiteral("title=") + quoted(g->title());
            if (g->isCheckable())
                f << QStringLiteral("checked=%1").arg(g->isChecked());
        }
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            f << QStringLiteral("text=") + quoted(e->text());
            if (!e->inputMask().isEmpty())
                f << QStringLiteral("mask=") + quoted(e->inputMask());
            if (!e->placeholderText().isEmpty())
                f << QStringLiteral("placeholder=") + quoted(e->placeholderText());
            if (e->isReadOnly())
                f << QStringLiteral("readonly");
            // 32767 is QLineEdit's default maximum length, so only a limit set by the code is
            // written.
            if (e->maxLength() != 32767)
                f << QStringLiteral("maxlen=%1").arg(e->maxLength());
            if (e->echoMode() != QLineEdit::Normal)
                f << QStringLiteral("echo=%1").arg(int(e->echoMode()));
            f << QStringLiteral("align=%1").arg(hex(int(e->alignment())));
            if (e->validator())
                f << QStringLiteral("validator=") + QString::fromLatin1(e->validator()->metaObject()->className());
        }
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << quoted(c->itemText(i));
            f << QStringLiteral("items=[%1]").arg(items.join(','));
            // Both the current index and the current text are written, since an editable combo box
            // can show text that is not one of its items.
            f << QStringLiteral("current=%1 text=%2").arg(c->currentIndex()).arg(quoted(c->currentText()));
            if (c->isEditable())
                f << QStringLiteral("editable");
        }
        if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            f << QStringLiteral("text=") + quoted(s->text());
            if (const auto* i = qobject_cast<const QSpinBox*>(w))
                f << QStringLiteral("value=%1 range=%2..%3").arg(i->value()).arg(i->minimum()).arg(i->maximum());
            if (const auto* d = qobject_cast<const QDoubleSpinBox*>(w))
                f << QStringLiteral("value=%1 range=%2..%3 decimals=%4")
                         .arg(d->value())
                         .arg(d->minimum())
                         .arg(d->maximum())
                         .arg(d->decimals());
            if (const auto* t = qobject_cast<const QDateTimeEdit*>(w))
                f << QStringLiteral("format=") + quoted(t->displayFormat());
            if (s->isReadOnly())
                f << QStringLiteral("readonly");
        }
        // A slider named in clockFollowing_ writes <clock> instead of its position and range, so a
        // position that depends on when the dump runs does not make two runs differ; its
        // orientation is still written.
        if (const auto* s = qobject_cast<const QAbstractSlider*>(w); s && clockFollowing_.contains(w->objectName()))
            f << QStringLiteral("value=<clock> orient=%1").arg(int(s->orientation()));
        else if (const auto* s = qobject_cast<const QAbstractSlider*>(w))
            f << QStringLiteral("value=%1 range=%2..%3 orient=%4")
                     .arg(s->value())
                     .arg(s->minimum())
                     .arg(s->maximum())
                     .arg(int(s->orientation()));
        if (const auto* p = qobject_cast<const QProgressBar*>(w))
            f << QStringLiteral("value=%1 range=%2..%3 text=%4%5")
                     .arg(p->value())
                     .arg(p->minimum())
                     .arg(p->maximum())
                     .arg(quoted(p->text()))
                     .arg(p->isTextVisible() ? "" : " textHidden");
        if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            QStringList tabs;
            for (int i = 0; i < t->count(); ++i) {
                QString tab = quoted(t->tabText(i));
                if (!t->isTabEnabled(i))
                    tab += QStringLiteral("/dis");
                if (!t->isTabVisible(i))
                    tab += QStringLiteral("/hidden");
                if (!t->tabToolTip(i).isEmpty())
                    tab += QStringLiteral("/tip=") + quoted(t->tabToolTip(i));
                tabs << tab;
            }
            f << QStringLiteral("tabs=[%1] current=%2").arg(tabs.join(',')).arg(t->currentIndex());
        }
        if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
            f << QStringLiteral("text=") + quoted(t->toPlainText()) << (t->isReadOnly() ? "readonly" : "");
        if (const auto* t = qobject_cast<const QTextEdit*>(w))
            f << QStringLiteral("text=") + quoted(t->toPlainText()) << (t->isReadOnly() ? "readonly" : "");
        if (const auto* s = qobject_cast<const QStackedWidget*>(w))
            f << QStringLiteral("page=%1/%2").arg(s->currentIndex()).arg(s->count());
        if (const auto* s = qobject_cast<const QSplitter*>(w)) {
            QStringList sizes;
            for (int size : s->sizes())
                sizes << QString::number(size);
            f << QStringLiteral("sizes=[%1]").arg(sizes.join(','));
        }
        if (const auto* h = qobject_cast<const QHeaderView*>(w)) {
            QStringList sections;
            for (int i = 0; i < h->count(); ++i)
                sections << (h->isSectionHidden(i) ? QStringLiteral("-") : QString::number(h->sectionSize(i)));
            f << QStringLiteral("sections=[%1]").arg(sections.join(','));
        }
        if (const auto* d = qobject_cast<const QDockWidget*>(w))
            f << QStringLiteral("floating=%1 features=%2 areas=%3")
                     .arg(d->isFloating())
                     .arg(hex(int(d->features())))
                     .arg(hex(int(d->allowedAreas())));
        // Only value axes are described, with their title, range and label format; other axes are
        // only counted through the series list.
        if (const auto* v = qobject_cast<const QChartView*>(w); v && v->chart()) {
            // The time axis follows the clock; the rest of a plot does not.
            const QChart* chart = v->chart();
            QStringList series;
            for (const QAbstractSeries* one : chart->series())
                series << quoted(one->name()) + (one->isVisible() ? "" : "/hidden");
            f << QStringLiteral("chart title=%1 series=[%2]").arg(quoted(chart->title()), series.join(','));
            for (const QAbstractAxis* axis : chart->axes())
                if (const auto* value = qobject_cast<const QValueAxis*>(axis))
                    f << QStringLiteral("axis %1 range=%2..%3 format=%4")
                             .arg(quoted(value->titleText()))
                             .arg(value->min())
                             .arg(value->max())
                             .arg(quoted(value->labelFormat()));
        }
        if (const auto* d = qobject_cast<const QDialog*>(w))
            f << QStringLiteral("modal=%1").arg(d->isModal());
        if (const auto* fr = qobject_cast<const QFrame*>(w))
            if (fr->frameShape() != QFrame::NoFrame)
                f << QStringLiteral("frame=%1/%2/%3").arg(int(fr->frameShape())).arg(int(fr->frameShadow())).arg(fr->lineWidth());

        // The general properties follow the per-class ones, and each is written only when it
        // differs from the empty or default value.
        if (!w->toolTip().isEmpty())
            f << QStringLiteral("tip=") + quoted(w->toolTip());
        if (!w->statusTip().isEmpty())
            f << QStringLiteral("status=") + quoted(w->statusTip());
        if (!w->styleSheet().isEmpty())
            f << QStringLiteral("style=") + quoted(w->styleSheet());
        // A font is written only when it is set on the widget itself or on a window; other widgets
        // inherit it and would repeat it at every level.
        if (w->testAttribute(Qt::WA_SetFont) || w->isWindow())
            f << QStringLiteral("font=") + quoted(w->font().toString());
        // A palette is written only when set on the widget, as the active colours of seven roles.
        if (w->testAttribute(Qt::WA_SetPalette)) {
            const QPalette& p = w->palette();
            QStringList colours;
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
                                             QPalette::Button, QPalette::ButtonText, QPalette::Highlight})
                colours << p.color(QPalette::Active, role).name(QColor::HexArgb);
            f << QStringLiteral("palette=[%1]").arg(colours.join(','));
        }
        if (w->autoFillBackground())
            f << QStringLiteral("filled");
        if (w->testAttribute(Qt::WA_SetCursor))
            f << QStringLiteral("cursor=%1").arg(int(w->cursor().shape()));
        // Limits are written only when they differ from Qt's defaults of 0x0 and QWIDGETSIZE_MAX.
        if (w->minimumSize() != QSize(0, 0))
            f << QStringLiteral("min=%1x%2").arg(w->minimumWidth()).arg(w->minimumHeight());
        if (w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            f << QStringLiteral("max=%1x%2").arg(w->maximumWidth()).arg(w->maximumHeight());
        for (const QByteArray& name : w->dynamicPropertyNames())
            if (!name.startsWith("_q_"))
                f << QStringLiteral("prop:%1=%2").arg(QString::fromLatin1(name), variantText(w->property(name)));
        // Removes the empty entries, such as the readonly one of an editable text box.
        f.removeAll(QString());
        return f;
    }

    void widget(int depth, const QWidget* w)
    {
        // The widget's heading line gives its class, object name, geometry, visibility and enabled
        // state; its details follow two levels deeper.
        line(depth, QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QString::fromLatin1(w->metaObject()->className()), quoted(w->objectName()),
                             rect(w->geometry()), w->isVisible() ? "vis" : "hid", w->isEnabled() ? "en" : "dis"));
        for (const QString& d : details(w))
            line(depth + 2, d);
        // Menu bars and tool bars show their content as actions, so those are written instead of
        // their child widgets.
        if (const auto* bar = qobject_cast<const QMenuBar*>(w))
            for (const QAction* a : bar->actions())
                action(depth + 2, a);
        if (qobject_cast<const QToolBar*>(w))
            for (const QAction* a : w->actions())
                action(depth + 2, a);
        // Header views are left out here; details already writes their sections.
        if (const auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model() && !qobject_cast<const QHeaderView*>(w))
            model(depth + 2, v->model(), v);

        // Siblings by where they are: the order they were made in is not seen.
        QList<const QWidget*> kids;
        // Only widget children are walked; other QObject children such as layouts and actions are
        // not written.
        for (const QObject* o : w->children())
            if (o->isWidgetType())
                kids << static_cast<const QWidget*>(o);
        // Children are ordered by place: widgets before windows (false sorts first), then by y, x,
        // height, width, class and name. Two buttons at y=10 with x=5 and x=80 come in that order.
        // stable_sort keeps the order of making only for widgets equal in all of these.
        auto key = [](const QWidget* k) {
            return std::make_tuple(k->isWindow(), k->y(), k->x(), k->height(), k->width(),
                                   QString::fromLatin1(k->metaObject()->className()), k->objectName());
        };
        std::stable_sort(kids.begin(), kids.end(), [&](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
        for (const QWidget* k : kids) {
            const QString cls = QString::fromLatin1(k->metaObject()->className());
            // A drop-down list is made when first asked for, not when it opens.
            if (cls == QLatin1String("QComboBoxPrivateContainer"))
                continue;
            // A child that is a window gets one reference line here and no walk of its own
            // contents.
            if (k->isWindow()) {
                // Dialogs and docks have sections of their own, menus are shown by their actions.
                line(depth + 1, QStringLiteral("window %1 %2 %3").arg(cls, quoted(k->objectName()), k->isVisible() ? "vis" : "hid"));
                continue;
            }
            // With skipPanels_ set, as for the main window, a page panel is named but not walked,
            // because its page's section writes it.
            if (skipPanels_ && qobject_cast<const SectionPanel*>(k)) {
                line(depth + 1, QStringLiteral("%1 %2 %3 (page panel, see its page)")
                                    .arg(cls, quoted(k->objectName()), k->isVisible() ? "vis" : "hid"));
                continue;
            }
            widget(depth + 1, k);
        }
    }

    // The widget tree and how the widget draws.
    void top(const QWidget* w, bool render = true)
    {
        // Writes the widget tree at depth 1 and then the hash of how the widget draws; grab paints
        // even off screen. It is called with render false for the plot dock, whose drawing follows
        // the clock.
        widget(1, w);
        if (render)
            line(1, QStringLiteral("render=") + imageHash(const_cast<QWidget*>(w)->grab().toImage()));
    }

    // When set, widget names each SectionPanel without walking into it.
    bool skipPanels_ = false;
    // Object names of widgets whose value follows the clock.
    QStringList clockFollowing_;
    // The whole dump; main joins these lines with newlines when writing the file.
    QStringList lines_;
};

void settle()
{
    // Three rounds let events posted while earlier events are handled, such as layout and update
    // requests, run before widgets are read; one round could leave some still waiting.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void imageAreas(Dump& out, const DeviceImage& image)
{
    // The hash of the whole image comes first, then each memory area's number, offset and size,
    // with a hash of its bytes or "not held".
    out.line(1, QStringLiteral("image sha256=") + sha256(QByteArray(reinterpret_cast<const char*>(image.data()), image.size())));
    for (const MemoryAreaInfo& info : memoryAreas())
        out.line(1, QStringLiteral("area %1 offset=%2 size=%3 %4")
                        .arg(info.number)
                        .arg(info.offset)
                        .arg(info.size)
                        .arg(info.held ? QStringLiteral("sha256=") + sha256(image.area(info.number))
                                       : QStringLiteral("not held")));
}

// The window's state around a page: what the title, the status bar and the actions
// tell, and where the focus is.
void windowState(Dump& out, TForm1& window)
{
    // The title, the four status fields 0 to 3, each action's enabled state and the focus widget
    // are written before every page, so changes to the window around a page show up too.
    out.line(1, QStringLiteral("title=") + quoted(window.windowTitle()));
    for (int i = 0; i < 4; ++i)
        out.line(1, QStringLiteral("status %1=%2").arg(i).arg(quoted(window.statusText(i))));
    QList<QAction*> actions = window.actions();
    // Actions are sorted by object name so that their order does not depend on the order they were
    // made in.
    std::sort(actions.begin(), actions.end(),
              [](const QAction* a, const QAction* b) { return a->objectName() < b->objectName(); });
    QStringList states;
    for (const QAction* a : actions)
        states << QStringLiteral("%1=%2").arg(a->objectName()).arg(a->isEnabled() ? 1 : 0);
    out.line(1, QStringLiteral("actions ") + states.join(' '));
    // The focus widget is written by class and object name, or none.
    const QWidget* focus = QApplication::focusWidget();
    out.line(1, QStringLiteral("focus=%1").arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + ' '
                                                          + quoted(focus->objectName())
                                                    : QStringLiteral("none")));
}

StartOptions startOptions()
{
    // No start timer, no simulator and no pacing, so the window changes nothing on its own while
    // it is read.
    StartOptions options;
    options.startTimer = false;
    options.simulator = false;
    options.simulatorPacing = false;
    return options;
}

template <class Dialog>
void dumpDialog(Dump& out, const QString& title, Dialog& dialog)
{
    // The dialog is shown so that its layout gives it real geometry before it is dumped and drawn.
    // It is hidden again before the next one.
    out.section(QStringLiteral("dialog ") + title);
    dialog.show();
    settle();
    out.top(&dialog);
    dialog.hide();
    settle();
}

QAction* menuItem(TForm1& window, const char* name)
{
    // Searches the menu bar's children by object name. It returns null when there is none, and
    // main then writes "no menu item".
    return window.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

std::set<QDockWidget*> docksOf(TForm1& window)
{
    // A set of the window's docks, so main can find the dock an action just made as the one that
    // is not in the earlier set.
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    return {docks.begin(), docks.end()};
}

int usage()
{
    // Exit code 2 is for wrong arguments; 1 is kept for failures while running.
    std::fprintf(stderr, "usage: QT_QPA_PLATFORM=offscreen widget_dump OUTFILE [--english LNGFILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The arguments after the program name are either OUTFILE or OUTFILE --english LNGFILE; any
    // other shape prints usage. Both paths are made absolute now, because the working directory
    // changes below.
    QStringList args = QCoreApplication::arguments().mid(1);
    QString englishFile;
    if (args.size() == 3 && args[1] == QLatin1String("--english"))
        englishFile = QFileInfo(args[2]).absoluteFilePath();
    else if (args.size() != 1)
        return usage();
    const QString outPath = QFileInfo(args[0]).absoluteFilePath();

    QApplication::setApplicationName(texts::kApplicationTitle);
    QApplication::setApplicationDisplayName(texts::kApplicationTitle);
    // A cursor that blinks would make the drawings depend on the moment they are taken.
    QApplication::setCursorFlashTime(0);

    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "widget_dump: no temporary directory\n");
        return 1;
    }
    // The language file is copied as lng.txt into the empty directory the window starts in; if the
    // copy fails, the dump stops with exit code 1.
    if (!englishFile.isEmpty() && !QFile::copy(englishFile, dir.filePath(QStringLiteral("lng.txt")))) {
        std::fprintf(stderr, "widget_dump: cannot copy %s\n", qPrintable(englishFile));
        return 1;
    }
    // The directory is changed before translations are installed and the window is made, so both
    // work in the temporary directory.
    QDir::setCurrent(dir.path());
    // As the program does: one language for the window and Qt's own texts.
    InstallWindowTranslations(app);

    Dump out;
    out.line(0, QStringLiteral("widget dump, %1").arg(englishFile.isEmpty() ? "built-in texts" : "with lng.txt"));

    {
        // The first window gives the full dump: window, pages, image, dialogs and docks.
        TForm1 window(startOptions());
        window.show();
        settle();

        out.section(QStringLiteral("main window"));
        windowState(out, window);
        out.line(1, QStringLiteral("window actions:"));
        QList<QAction*> actions = window.actions();
        std::sort(actions.begin(), actions.end(),
                  [](const QAction* a, const QAction* b) { return a->objectName() < b->objectName(); });
        for (const QAction* a : actions)
            out.action(2, a);
        // The main window section names the page panels without walking them, since each page's
        // section writes its own panel.
        out.skipPanels_ = true;
        out.top(&window);
        out.skipPanels_ = false;

        // Each page is selected and the events settled, then its section gives the tree item text,
        // the window state and its panel, or "no panel".
        for (int page = 0; page < kPageCount; ++page) {
            window.selectPage(page);
            settle();
            out.section(QStringLiteral("page %1 %2").arg(page).arg(quoted(window.tree()->currentItem()->text(0))));
            windowState(out, window);
            SectionPanel* panel = window.panelOfPage(page);
            if (!panel)
                out.line(1, QStringLiteral("no panel"));
            else
                out.top(panel);
        }

        // The last page is packed after the loop, so the image read below also holds its values.
        window.PackPage(window.currentPage());
        out.section(QStringLiteral("image after every page was visited and the last one packed"));
        imageAreas(out, window.image());
        // Area 1 is written as hex, 32 bytes a line, each line led by its offset padded to five
        // digits: the third line starts "00064: ".
        const QByteArray configuration = window.image().area(1);
        for (int offset = 0; offset < configuration.size(); offset += 32)
            out.line(1, QStringLiteral("%1: %2")
                            .arg(offset, 5, 10, QLatin1Char('0'))
                            .arg(QString::fromLatin1(configuration.mid(offset, 32).toHex(' '))));

        // Every dialog, made as the window makes it, shown but not run.
        {
            // The dialogs are set up with the window's texts and port name, with an empty port
            // lister so that the machine's own ports stay out of the dump.
            TFormCOMPortConfig dialog(&window);
            dialog.setWindowTitle(window.interfaceTexts().PortDialogCaption);
            dialog.setErrorText(window.interfaceTexts().PortOpenErrorText);
            // The machine's own ports are left out: they differ between machines.
            dialog.setPortLister([] { return QList<SerialPortDescription>(); });
            dialog.setCurrentPort(window.portDisplayName());
            dialog.setLinkTexts(window.interfaceTexts().LinkStatusTexts);
            dumpDialog(out, QStringLiteral("TFormCOMPortConfig"), dialog);
        }
        {
            // The callback given here returns false, and the countdown timer is stopped before the
            // dialog is shown.
            TFormClearConfig dialog([] { return false; }, TFormClearConfig::kCountdownSeconds, &window);
            // The countdown would go on while the dump is written.
            dialog.Timer1->stop();
            dumpDialog(out, QStringLiteral("TFormClearConfig"), dialog);
        }
        {
            // As the window makes it with no simulator chosen; the machine's ports are left out.
            ProvisionDialog dialog(&window);
            dialog.setLinkTexts(window.interfaceTexts().LinkStatusTexts);
            dumpDialog(out, QStringLiteral("ProvisionDialog"), dialog);
        }
        {
            AboutBox dialog(window.interfaceTexts(), &window);
            dumpDialog(out, QStringLiteral("AboutBox"), dialog);
        }
        {
            TFormCalibration dialog(&window);
            dumpDialog(out, QStringLiteral("TFormCalibration"), dialog);
        }
        // Opens the factory differences window the way its menu command does. If differencesWindow
        // still returns null, "not opened" is written.
        window.FactoryDifferencesExecute();
        settle();
        out.section(QStringLiteral("dialog DifferencesWindow (factory differences)"));
        if (QWidget* differences = window.differencesWindow())
            out.top(differences);
        else
            out.line(1, QStringLiteral("not opened"));

        // Each menu item is triggered, and any dock that was not there before is dumped. For the
        // plot dock, TimeScroll is marked as following the clock and no drawing is taken; the mark
        // is cleared after each dock.
        for (const char* item : {"TraceLog1", "Trends1"}) {
            out.section(QStringLiteral("dock of ") + QString::fromLatin1(item));
            QAction* a = menuItem(window, item);
            if (!a) {
                out.line(1, QStringLiteral("no menu item"));
                continue;
            }
            const std::set<QDockWidget*> before = docksOf(window);
            a->trigger();
            settle();
            for (QDockWidget* dock : docksOf(window))
                if (!before.count(dock)) {
                    // The plots' time axis follows the clock: no drawing of them.
                    const bool plots = QLatin1String(item) == QLatin1String("Trends1");
                    out.clockFollowing_ = plots ? QStringList{QStringLiteral("TimeScroll")} : QStringList();
                    out.top(dock, !plots);
                    out.clockFollowing_.clear();
                }
        }
    }

    {
        // A second, new window shows which page visits change the image: its hash is written when
        // the window is new, after each page is selected and after the last page is packed.
        TForm1 window(startOptions());
        window.show();
        settle();
        out.section(QStringLiteral("image of a new window, then after each page is selected"));
        const DeviceImage& image = window.image();
        auto whole = [&image] {
            return sha256(QByteArray(reinterpret_cast<const char*>(image.data()), image.size()));
        };
        out.line(1, QStringLiteral("new: ") + whole());
        for (int page = 0; page < kPageCount; ++page) {
            window.selectPage(page);
            settle();
            // The page number is padded to width 2, so page 3 prints as " 3" and the hashes line
            // up.
            out.line(1, QStringLiteral("after page %1: %2").arg(page, 2).arg(whole()));
        }
        window.PackPage(window.currentPage());
        out.line(1, QStringLiteral("last page packed: ") + whole());
    }

    // The temporary path is replaced both in canonical form and as given, since they can differ
    // through symbolic links; an empty canonical path is skipped.
    QString text = out.lines_.join('\n') + '\n';
    for (const QString& path : {QDir(dir.path()).canonicalPath(), dir.path()})
        if (!path.isEmpty())
            text.replace(path, QStringLiteral("<dir>"));
    // The working directory leaves the temporary directory before QTemporaryDir removes it when
    // main returns.
    QDir::setCurrent(QDir::rootPath());
    QFile file(outPath);
    // A failed open, write or flush ends with exit code 1 after the message.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "widget_dump: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}
