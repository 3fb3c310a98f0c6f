// Every caption the window and its dialogs show must be readable whole: its text fits
// the space its widget gives it, no sibling drawn later covers it, and no parent clips
// it. A caption elided on purpose counts as fitting when its tool tip holds the whole text.

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/clear_config_dialog.h"
#include "ui/dialogs/comport_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/window/main_window.h"
#include "ui/pages/inputs/calibration_dialog.h"
#include "ui/pages/outputs/output_panel.h"
#include "ui/pages/page_table.h"
#include "ui/pages/section_panel.h"

#include <QToolBar>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace zel;

namespace {

struct Misfit {
    QString where;  // page index or dialog
    QString widget; // object name (with its parent's when it has none)
    QString text;
    QString problem;
};

QString nameOf(const QObject* o)
{
    QString name = o->objectName();
    for (const QObject* p = o->parent(); name.isEmpty() && p; p = p->parent())
        if (!p->objectName().isEmpty())
            name = QStringLiteral("(child of %1)").arg(p->objectName());
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(o->metaObject()->className()), name);
}

QString sizeProblem(const QSize& need, const QSize& have)
{
    return QStringLiteral("needs %1x%2, has %3x%4")
        .arg(need.width())
        .arg(need.height())
        .arg(have.width())
        .arg(have.height());
}

// What one text widget needs and where its text is drawn (widget coordinates).
struct TextPlace {
    QSize need;
    QRect space;       // the room the widget gives its text
    bool elided = false; // elided on purpose, the whole text in the tool tip
};

// QLabel draws inside its contents rect less margin and indent (half an "x" when framed).
QRect labelSpace(const QLabel* l)
{
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

TextPlace labelPlace(const QLabel* l)
{
    TextPlace t;
    t.space = labelSpace(l);
    const QString text = l->text();
    const bool rich = l->textFormat() == Qt::RichText
                      || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(l->font());
        doc.setHtml(text);
        if (l->wordWrap())
            doc.setTextWidth(t.space.width());
        t.need = QSize(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    } else {
        const int flags = l->wordWrap() ? Qt::TextWordWrap : 0;
        // With word wrap a word wider than the label still sticks out: boundingRect says so.
        t.need = l->fontMetrics().boundingRect(QRect(0, 0, t.space.width(), 1 << 20), flags, text).size();
    }
    t.elided = qobject_cast<const ElidedLabel*>(l) && l->toolTip() == text;
    return t;
}

TextPlace buttonPlace(const QAbstractButton* b)
{
    TextPlace t;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    opt.rect = b->rect();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b))
        contents = QStyle::SE_RadioButtonContents;
    t.space = b->style()->subElementRect(contents, &opt, b);
    t.need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull())
        t.need.rwidth() += b->iconSize().width() + 4;
    return t;
}

TextPlace toolButtonPlace(const QToolButton* b)
{
    // A tool button's size hint is its icon and text side by side plus the style's margins.
    return TextPlace{b->sizeHint(), b->rect(), false};
}

TextPlace groupTitlePlace(const QGroupBox* g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    // The style sizes the title rect to the text in the font it draws titles with.
    const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The title may run up to the frame on the right, not over it.
    QRect space = title;
    space.setRight(g->rect().right() - 2);
    return TextPlace{title.size(), space, false};
}

class Checker {
public:
    std::vector<Misfit> misfits;

    void checkTree(const QString& where, QWidget* root)
    {
        where_ = where;
        visit(root);
    }

    // `whole`: a node must show its whole text, a tool tip does not excuse a cut one.
    void checkTreeNodes(const QString& where, const QTreeWidget* tree, bool whole = false)
    {
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) {
            const QTreeWidgetItem* item = *it;
            const QString text = item->text(0);
            const QRect r = tree->visualItemRect(item);
            // The view draws a node's own font over its own (a bold mark changes only the weight).
            const QFont font = item->data(0, Qt::FontRole).isValid() ? item->font(0).resolve(tree->font()) : tree->font();
            const int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
            const int have = std::min(r.right() + 1, tree->viewport()->width()) - r.left();
            if (need > have && (whole || item->toolTip(0) != text))
                misfits.push_back(
                    {where, QStringLiteral("tree node"), text,
                     QStringLiteral("needs %1, has %2, no tool tip with the whole text").arg(need).arg(have)});
        }
    }

private:
    void add(const QWidget* w, const QString& text, const QString& problem)
    {
        misfits.push_back({where_, nameOf(w), text, problem});
    }

    void visit(QWidget* w)
    {
        if (!w->isVisible())
            return;
        inspect(w);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // Every tab is a page of its own: show each in turn.
            const int shown = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
                visit(tabs->widget(i));
            }
            tabs->setCurrentIndex(shown);
            return;
        }
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow())
                visit(child);
    }

    void inspect(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty())
                place(w, l->text(), labelPlace(l), l->alignment());
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            if (!t->text().isEmpty() && t->toolButtonStyle() != Qt::ToolButtonIconOnly)
                place(w, t->text(), toolButtonPlace(t), Qt::AlignCenter);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)))
                place(w, b->text(), buttonPlace(b), Qt::AlignLeft | Qt::AlignVCenter);
            else if (!b->text().isEmpty())
                place(w, b->text(), buttonPlace(b), Qt::AlignCenter);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (!g->title().isEmpty())
                place(w, g->title(), groupTitlePlace(g), Qt::AlignLeft | Qt::AlignTop, true);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            checkHeader(h);
        } else if (auto* picture = qobject_cast<OutputTerminalsPicture*>(w)) {
            for (const OutputTerminalsPicture::Caption& c : picture->captions()) {
                const QRect need = picture->fontMetrics().boundingRect(c.rect, c.flags, c.text);
                if (!c.rect.contains(need) || !picture->rect().contains(c.rect))
                    add(w, c.text, QStringLiteral("drawn ") + sizeProblem(need.size(), c.rect.size()));
            }
        }
    }

    // Size, then clipping by the parents, then cover by later siblings (and, for a
    // group title, by the group's own children).
    void place(QWidget* w, const QString& text, const TextPlace& t, Qt::Alignment align, bool groupTitle = false)
    {
        if (!t.elided && (t.need.width() > t.space.width() || t.need.height() > t.space.height())) {
            add(w, text, sizeProblem(t.need, t.space.size()));
            return;
        }
        const Qt::Alignment visual = QStyle::visualAlignment(w->layoutDirection(), align);
        const QRect drawn = t.elided ? t.space : QStyle::alignedRect(w->layoutDirection(), visual, t.need, t.space);
        // Clipped by a parent.
        QRect visible = drawn;
        for (const QWidget* p = w;; p = p->parentWidget()) {
            visible &= p->rect();
            if (p->isWindow() || !p->parentWidget())
                break;
            visible.translate(p->pos());
        }
        if (visible.size() != drawn.size()) {
            add(w, text, QStringLiteral("clipped by a parent: %1 of %2 visible")
                             .arg(QStringLiteral("%1x%2").arg(visible.width()).arg(visible.height()),
                                  QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
            return;
        }
        if (groupTitle) {
            for (QObject* o : w->children()) {
                auto* c = qobject_cast<QWidget*>(o);
                if (c && !c->isWindow() && c->isVisible() && c->geometry().intersects(drawn)) {
                    add(w, text, QStringLiteral("title covered by its child %1").arg(nameOf(c)));
                    return;
                }
            }
        }
        QWidget* parent = w->parentWidget();
        if (!parent || w->isWindow())
            return;
        const QRect inParent = drawn.translated(w->pos());
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* s = qobject_cast<QWidget*>(siblings.at(i));
            if (!s || s->isWindow() || !s->isVisible() || !s->geometry().intersects(inParent))
                continue;
            // An opaque cover over the whole widget hides it on purpose (nothing is cut);
            // the widget is checked again once the cover is gone.
            if (!(s->autoFillBackground() && s->geometry().contains(w->geometry()))) {
                add(w, text, QStringLiteral("covered by %1").arg(nameOf(s)));
                return;
            }
        }
    }

    void checkHeader(const QHeaderView* h)
    {
        const QAbstractItemModel* model = h->model();
        if (!model)
            return;
        for (int section = 0; section < h->count(); ++section) {
            if (h->isSectionHidden(section) || h->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, h->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(h);
            opt.orientation = h->orientation();
            opt.section = section;
            opt.text = text;
            const QVariant align = model->headerData(section, h->orientation(), Qt::TextAlignmentRole);
            opt.textAlignment = align.isValid() ? Qt::Alignment(align.toInt()) : h->defaultAlignment();
            opt.rect = h->orientation() == Qt::Horizontal ? QRect(0, 0, h->sectionSize(section), h->height())
                                                          : QRect(0, 0, h->width(), h->sectionSize(section));
            const QRect space = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
            QFont font = h->font();
            const QVariant fontRole = model->headerData(section, h->orientation(), Qt::FontRole);
            if (fontRole.isValid())
                font = fontRole.value<QFont>();
            const QSize need = QFontMetrics(font).size(0, text);
            if (need.width() > space.width() || need.height() > space.height())
                add(h, text, QStringLiteral("header section %1 ").arg(section) + sizeProblem(need, space.size()));
        }
    }

    QString where_;
};

class TestWindow : public TForm1 {
public:
    TestWindow() : TForm1(options()) {}
    static StartOptions options()
    {
        StartOptions o;
        o.portName = QStringLiteral("/nonexistent/port");
        o.startTimer = false;
        return o;
    }
};

class CaptionsFitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    static void report(const std::vector<Misfit>& misfits)
    {
        for (const Misfit& m : misfits)
            ADD_FAILURE() << m.where.toStdString() << ": " << m.widget.toStdString() << " \""
                          << m.text.toStdString() << "\": " << m.problem.toStdString();
    }

    // Shows a dialog of the window (not modal: the test looks and closes it).
    template <typename Dialog>
    static void checkDialog(Checker& checker, const QString& where, Dialog& dialog)
    {
        dialog.setModal(false);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << where.toStdString();
        checker.checkTree(where, &dialog);
        dialog.hide();
    }

    QTemporaryDir dir;
    QString previous;
};

} // namespace

TEST_F(CaptionsFitTest, EveryPageShowsItsCaptionsWhole)
{
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Checker checker;
    for (int page = 0; page < kPageCount; ++page) {
        w.selectPage(page);
        QCoreApplication::processEvents();
        ASSERT_EQ(w.pageIndex(), page);
        SectionPanel* panel = w.panelOfPage(page);
        ASSERT_TRUE(panel->isVisible()) << page;
        checker.checkTree(QStringLiteral("page %1").arg(page), panel);
    }
    // An input page shows other controls for each sensor type.
    w.selectPage(18);
    auto* sensorType = w.panelOfPage(18)->findChild<QComboBox*>(QStringLiteral("ComboBoxSensType"));
    ASSERT_NE(sensorType, nullptr);
    for (int type = 0; type < sensorType->count(); ++type) {
        sensorType->setCurrentIndex(type);
        emit sensorType->activated(type);
        QCoreApplication::processEvents();
        checker.checkTree(QStringLiteral("page 18, sensor type %1").arg(sensorType->itemText(type)),
                          w.panelOfPage(18));
    }
    // Page 50 covers its fields until editing is allowed: look at them uncovered too.
    auto* allowEditing = w.panelOfPage(kSystemParametersPage)->findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(allowEditing, nullptr);
    allowEditing->click();
    QCoreApplication::processEvents();
    checker.checkTree(QStringLiteral("page 50, editing allowed"), w.panelOfPage(kSystemParametersPage));
    report(checker.misfits);
}

TEST_F(CaptionsFitTest, TreeToolBarAndStatusBarShowTheirTextsWhole)
{
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.size(), w.defaultSize());
    // At the default size every node shows its whole caption, in bold too (a page
    // that differs from the last read).
    {
        Checker checker;
        checker.checkTreeNodes(QStringLiteral("tree"), w.tree(), true);
        for (QTreeWidgetItemIterator it(w.tree()); *it; ++it) {
            QFont f = (*it)->font(0);
            f.setBold(true);
            (*it)->setFont(0, f);
        }
        QCoreApplication::processEvents();
        checker.checkTreeNodes(QStringLiteral("tree, bold"), w.tree(), true);
        report(checker.misfits);
    }
    // The search field has room for a word; the tool bar hides nothing in an overflow menu.
    QLineEdit* search = w.searchField();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_GE(search->width(), 160);
    for (QToolButton* b : w.findChild<QToolBar*>(QStringLiteral("ToolBar1"))->findChildren<QToolButton*>()) {
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button")) {
            EXPECT_FALSE(b->isVisible());
        }
    }
    // The message that no controller was found reads whole in the message panel.
    const QString notFound = QStringLiteral("Контроллер не найден. Подключите его или выберите порт: Настройка > Порт");
    w.setStatusText(3, notFound);
    QCoreApplication::processEvents();
    auto* messages = w.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel3"));
    ASSERT_NE(messages, nullptr);
    EXPECT_LE(messages->fontMetrics().horizontalAdvance(notFound), labelSpace(messages).width());

    // A long port path and a long file path in the status bar.
    w.setStatusText(0, QStringLiteral("/home/installer/Документы/объекты/склад номер 12/конфигурация контроллера "
                                      "на воротах и в подсобке.cnt"));
    w.setStatusText(1, QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    w.setStatusText(3, QStringLiteral("Нет ответа от контроллера, проверьте подключение кабеля и питание"));
    QCoreApplication::processEvents();

    Checker checker;
    checker.checkTree(QStringLiteral("status bar"), w.statusBar());
    checker.checkTree(QStringLiteral("tool bar"), w.findChild<QToolBar*>(QStringLiteral("ToolBar1")));
    report(checker.misfits);

    // Every node and status panel carries its whole text as a tip, for a narrowed tree.
    for (QTreeWidgetItemIterator it(w.tree()); *it; ++it)
        EXPECT_EQ((*it)->toolTip(0).toStdString(), (*it)->text(0).toStdString());
    for (int panel = 0; panel < 4; ++panel) {
        auto* label = w.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel));
        ASSERT_NE(label, nullptr) << panel;
        EXPECT_EQ(label->toolTip().toStdString(), w.statusText(panel).toStdString()) << panel;
    }
}

TEST_F(CaptionsFitTest, DialogsShowTheirCaptionsWhole)
{
    TestWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Checker checker;
    {
        TFormClearConfig dialog([] { return false; }, TFormClearConfig::kCountdownSeconds, &w);
        dialog.Timer1->stop();
        checkDialog(checker, QStringLiteral("TFormClearConfig"), dialog);
    }
    {
        TFormCOMPortConfig dialog(&w);
        dialog.setPorts(TFormCOMPortConfig::availablePortNames(), w.portDisplayName());
        checkDialog(checker, QStringLiteral("TFormCOMPortConfig"), dialog);
    }
    {
        TFormCalibration dialog(&w);
        checkDialog(checker, QStringLiteral("TFormCalibration"), dialog);
    }
    {
        AboutBox dialog(w.interfaceTexts(), &w);
        checkDialog(checker, QStringLiteral("AboutBox"), dialog);
    }
    report(checker.misfits);
}

// The check itself must see cut, covered, clipped and wrapped-too-tall captions and
// narrow grid headings, and must pass a caption elided on purpose.
TEST_F(CaptionsFitTest, CheckerSeesCutCoveredAndClippedCaptions)
{
    QWidget page;
    page.resize(300, 200);
    auto* cut = new QLabel(QStringLiteral("Название активного состояния входа"), &page);
    cut->setGeometry(0, 0, 60, 20);
    auto* covered = new QLabel(QStringLiteral("Вх. 10"), &page);
    covered->setGeometry(0, 40, 100, 20);
    auto* cover = new QCheckBox(QStringLiteral("Вх. 11"), &page);
    cover->setGeometry(10, 40, 80, 20);
    auto* group = new QGroupBox(QStringLiteral(" Группа "), &page);
    group->setGeometry(0, 70, 100, 60);
    auto* clipped = new QCheckBox(QStringLiteral("Формировать сообщение"), group);
    clipped->setGeometry(8, 20, 300, 20);
    auto* wrapped = new QLabel(QStringLiteral("Через указанное время будет произведен сброс параметров"), &page);
    wrapped->setWordWrap(true);
    wrapped->setGeometry(0, 140, 120, 20);
    auto* elided = new ElidedLabel(Qt::ElideMiddle, &page);
    elided->setText(QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    elided->setToolTip(elided->text());
    elided->setGeometry(150, 0, 60, 20);
    auto* tipOnly = new QLabel(QStringLiteral("При восстановлении питания"), &page);
    tipOnly->setToolTip(tipOnly->text()); // a tip alone does not make a cut label readable
    tipOnly->setGeometry(150, 70, 60, 20);
    auto* fits = new QLabel(QStringLiteral("Вход"), &page);
    fits->setGeometry(150, 40, 100, 20);
    auto* grid = new QTableWidget(1, 2, &page);
    grid->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Код ключа TOUCH")});
    grid->setGeometry(120, 100, 170, 60);
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(1, 40);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

    Checker checker;
    checker.checkTree(QStringLiteral("fixture"), &page);
    QStringList seen;
    for (const Misfit& m : checker.misfits)
        seen << m.text;
    EXPECT_TRUE(seen.contains(cut->text()));
    EXPECT_TRUE(seen.contains(covered->text()));
    EXPECT_TRUE(seen.contains(clipped->text()));
    EXPECT_TRUE(seen.contains(wrapped->text()));
    EXPECT_TRUE(seen.contains(tipOnly->text()));
    EXPECT_TRUE(seen.contains(QStringLiteral("Код ключа TOUCH")));
    EXPECT_FALSE(seen.contains(elided->text()));
    EXPECT_FALSE(seen.contains(fits->text()));
    EXPECT_FALSE(seen.contains(QStringLiteral("№")));
    EXPECT_EQ(seen.size(), 6) << seen.join(QStringLiteral(" | ")).toStdString();
}
