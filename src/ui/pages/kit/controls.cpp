// Control factories of the settings pages.
#include "ui/pages/kit/controls.h"

#include "image/field_catalogue.h"
#include "image/field_language.h"

#include <QCoreApplication>
#include <QAbstractItemView>

namespace zel::kit {

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    // The parent owns the new label and deletes it with itself; every factory here works the same
    // way.
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text keeps markup-like characters in a caption literal instead of rendering them as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(place);
    return l;
}

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    QLabel* l = label(parent, name, text, place);
    l->setWordWrap(true);
    return l;
}

QLabel* messageLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    QLabel* l = wrappedLabel(parent, name, text, place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(place);
    return g;
}

QCheckBox* check(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(place);
    return c;
}

QCheckBox* threeStateCheck(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    QCheckBox* c = check(parent, name, text, place);
    // Tristate enables the PartiallyChecked (greyed) state that packThreeState and
    // unpackThreeState rely on.
    c->setTristate(true);
    return c;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

QLineEdit* edit(QWidget* parent, const QString& name, const QRect& place, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or a negative limit leaves QLineEdit's own maximum length in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setGeometry(place);
    return e;
}

QLineEdit* maskEdit(QWidget* parent, const QString& name, const QString& mask, const QRect& place)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setInputMask(mask);
    e->setGeometry(place);
    return e;
}

QComboBox* list(QWidget* parent, const QString& name, const QStringList& items, const QRect& place, ListLook look)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    c->setMaxVisibleItems(look.rows);
    c->setGeometry(place);
    if (look.popupAtLeastBoxWidth)
        c->view()->setMinimumWidth(place.width());
    return c;
}

QComboBox* catalogueList(QWidget* parent, const char* name, const QRect& place, ListLook look)
{
    // The object name equals the catalogue field name, which is how fieldOf finds the field again
    // when the page packs or unpacks this list.
    return list(parent, QString::fromLatin1(name), displayedFieldTexts(requireField(name).items), place, look);
}

QComboBox* editableList(QWidget* parent, const QString& name, const QStringList& items, int maxLength,
                        const QRect& place, ListLook look)
{
    QComboBox* c = list(parent, name, items, place, look);
    // NoInsert stops typed text from being added as a new item, so the suggestions stay as given
    // and the typed text is read through currentText.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() exists only after setEditable(true), so this call must follow it.
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

// An empty list results when first > last; numberedItems(1, 3, "s") gives "1s", "2s", "3s".
QStringList numberedItems(int first, int last, const QString& suffix)
{
    QStringList items;
    for (int k = first; k <= last; ++k)
        items << QString::number(k) + suffix;
    return items;
}

QComboBox* catalogueNameList(QWidget* parent, const char* name, const QRect& place, ListLook look)
{
    const FieldDef& f = requireField(name);
    // One byte is reserved for the terminator, so a field 17 bytes wide allows 16 characters.
    return editableList(parent, QString::fromLatin1(name), displayedFieldTexts(f.items), f.width - 1, place, look);
}

QPlainTextEdit* memo(QWidget* parent, const QString& name, const QRect& place)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setGeometry(place);
    return m;
}

QProgressBar* bar(QWidget* parent, const QString& name, int minimum, int maximum, const QRect& place,
                  Qt::Orientation orientation)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(name);
    b->setOrientation(orientation);
    b->setRange(minimum, maximum);
    // Starting at the minimum makes a bar look empty until a value is fed to it.
    b->setValue(minimum);
    b->setTextVisible(false);
    b->setGeometry(place);
    return b;
}

QSlider* slider(QWidget* parent, const QString& name, Qt::Orientation orientation, int minimum, int maximum,
                const QRect& place)
{
    auto* s = new QSlider(orientation, parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setGeometry(place);
    return s;
}

QString outputCaption(int i)
{
    // i = 0 and 1 give relay captions 1 and 2. From i = 2 the output number is i - 1, so i = 6
    // gives output 5.
    return i < 2 ? QCoreApplication::translate("Controls", "Реле %1").arg(i + 1) : QCoreApplication::translate("Controls", "Выход %1").arg(i - 1);
}

void setBold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

void setTitleFont(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    w->setFont(f);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    // Only the WindowText role changes, which is the colour labels draw their text with.
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

} // namespace zel::kit
