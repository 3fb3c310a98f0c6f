// The window's Edit menu, the file items of the differences window, the search field
// and the modified marks (bold tree nodes, " *" in the title).

#include "ui/window/window_tools.h"

#include "image/field_meaning.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace zel {

namespace {
const QString kModifiedSuffix = QStringLiteral(" *");
} // namespace

PageInputWatcher::PageInputWatcher(QWidget* pageArea, bool& touched, QObject* parent)
    : QObject(parent), pageArea_(pageArea), touched_(touched)
{
}

bool PageInputWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        break;
    default:
        return false;
    }
    if (touched_ || !pageArea_)
        return false;
    // Parents, not parent widgets: the lists a drop-down opens are windows of their own.
    for (QObject* o = watched; o; o = o->parent())
        if (o == pageArea_) {
            touched_ = true;
            break;
        }
    return false;
}

SearchResults::SearchResults(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("SearchResults"));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    hide();
}

void TForm1::installWindowTools()
{
    tools_ = std::make_unique<WindowTools>();
    tools_->stepBase = image_;
    tools_->baseline = image_;
    tools_->watcher = new PageInputWatcher(pageArea_, tools_->pageTouched, this);
    qApp->installEventFilter(tools_->watcher);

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
    EditUndo = makeAction("EditUndo", QStringLiteral("Отменить"));
    EditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(EditUndo, &QAction::triggered, this, &TForm1::undoStep);
    EditRedo = makeAction("EditRedo", QStringLiteral("Повторить"));
    EditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(EditRedo, &QAction::triggered, this, &TForm1::redoStep);
    FindField = makeAction("FindField", QStringLiteral("Найти параметр..."));
    FindField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(FindField, &QAction::triggered, this, [this] {
        tools_->searchField->setFocus(Qt::ShortcutFocusReason);
        tools_->searchField->selectAll();
    });
    FileCompare = makeAction("FileCompare", QStringLiteral("Сравнить с файлом..."));
    connect(FileCompare, &QAction::triggered, this, &TForm1::CompareWithFileExecute);
    FactoryDifferences = makeAction("FactoryDifferences", QStringLiteral("Отличия от заводской конфигурации"));
    connect(FactoryDifferences, &QAction::triggered, this, &TForm1::FactoryDifferencesExecute);

    // File menu: the two comparisons go before the separator that precedes "Закрыть".
    if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("N1"))) {
        QAction* before = nullptr;
        for (QAction* a : file->actions())
            if (a->objectName() == QLatin1String("N4"))
                before = a;
        QAction* separator = file->insertSeparator(before);
        separator->setObjectName(QStringLiteral("FileCompareSeparator"));
        file->insertAction(before, FileCompare);
        file->insertAction(before, FactoryDifferences);
    }
    // "Правка" between "Файл" and "Настройка".
    auto* edit = new QMenu(QStringLiteral("Правка"), menuBar());
    edit->setObjectName(QStringLiteral("MenuEdit"));
    edit->addAction(EditUndo);
    edit->addAction(EditRedo);
    edit->addSeparator();
    edit->addAction(FindField);
    QMenu* settings = menuBar()->findChild<QMenu*>(QStringLiteral("N8"));
    if (settings)
        menuBar()->insertMenu(settings->menuAction(), edit);
    else
        menuBar()->addMenu(edit);

    // The search field fills the rest of the tool bar.
    ToolBar1->addSeparator();
    auto* field = new QLineEdit(ToolBar1);
    field->setObjectName(QStringLiteral("SearchField"));
    field->setPlaceholderText(QStringLiteral("Поиск"));
    field->setToolTip(QStringLiteral("Найти параметр по названию, странице или значению (Ctrl+F)"));
    field->setClearButtonEnabled(true);
    field->setFixedHeight(22);
    field->setMinimumWidth(60);
    ToolBar1->addWidget(field);
    tools_->searchField = field;
    tools_->searchResults = new SearchResults(this);
    wireSearch();
    tools_->checker = new EditChecker(*this);

    connect(this, &TForm1::imageChanged, this, [this] {
        if (tools_->differences && tools_->differences->isVisible())
            tools_->differences->scheduleRefresh();
    });
    noteImageChange();
}

QString TForm1::pageCaption(int page) const
{
    return page >= 0 && page < static_cast<int>(nodes_.size()) ? nodes_[page]->text(0) : pageName(page);
}

const DeviceImage& TForm1::baselineImage() const
{
    return tools_->baseline;
}

void TForm1::setBaselineArea(int area)
{
    if (!tools_)
        return;
    const MemoryAreaInfo* info = findMemoryArea(area);
    if (!info || !info->held)
        return;
    tools_->baseline.setArea(area, image_.area(area));
    // Outside an action's step, what the image went through on the way (saving
    // empties the administrative password) is no step of the user's.
    if (tools_->openScopes == 0)
        recordImageChange(QString(), false);
    noteImageChange();
}

bool TForm1::imageModified() const
{
    return tools_ && tools_->titleMarked;
}

bool TForm1::pageMarkedModified(int page) const
{
    return tools_ && page >= 0 && page < kPageCount && tools_->marked[page];
}

void TForm1::noteImageChange()
{
    if (!tools_)
        return;
    updateModifiedMarks();
    updateUndoActions();
    emit imageChanged();
}

void TForm1::updateModifiedMarks()
{
    WindowTools& t = *tools_;
    const DeviceImage& base = t.baseline;
    std::array<bool, 51> changed{};
    const bool differs = !(image_ == base);
    if (differs) {
        // Only the fields whose bytes differ need the field-level comparison.
        for (const FieldEntry& e : fieldEntries()) {
            if (e.page < 0 || e.page >= kPageCount || changed[e.page])
                continue;
            if (!sameFieldBits(image_, base, e))
                changed[e.page] = true;
        }
        // The control-phone list is a grid of page 50, not a set of fields.
        if (image_.area(6) != base.area(6))
            changed[50] = true;
    }
    // A page's parents are marked with it.
    std::array<bool, 51> bold = changed;
    for (int i = 0; i < kPageCount; ++i) {
        if (!changed[i] || i >= static_cast<int>(nodes_.size()))
            continue;
        for (QTreeWidgetItem* p = nodes_[i]->parent(); p; p = p->parent())
            bold[p->data(0, Qt::UserRole).toInt()] = true;
    }
    for (int i = 0; i < kPageCount && i < static_cast<int>(nodes_.size()); ++i) {
        if (bold[i] == t.marked[i])
            continue;
        QFont f = nodes_[i]->font(0);
        f.setBold(bold[i]);
        nodes_[i]->setFont(0, f);
    }
    t.marked = bold;

    QString title = windowTitle();
    if (title.endsWith(kModifiedSuffix) && t.titleMarked)
        title.chop(kModifiedSuffix.size());
    t.titleMarked = differs;
    setWindowTitle(differs ? title + kModifiedSuffix : title);
}

} // namespace zel
