#pragma once
// Search across the pages: the tool bar's field finds settings by caption, page, key or
// current value as the user types; a result selects its page and puts the focus on its
// control, framed for a moment so the eye finds it.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

class QLineEdit;
class QListWidget;
class QToolBar;
class QWidget;

namespace zel {

class DeviceImage;
class PageAccess;
struct FieldEntry;

struct SearchHit {
    int page = -1;
    const FieldEntry* entry = nullptr; // nullptr: the page itself matched
};

class FieldSearch : public QObject {
    Q_OBJECT
public:
    // Adds the field to `toolBar`; the results list opens inside `window`.
    FieldSearch(const DeviceImage& image, PageAccess& pages, QToolBar* toolBar, QWidget* window);

    QLineEdit* field() const { return field_; }
    // Fields matching a search text, best first.
    std::vector<SearchHit> search(const QString& text);
    // Selects the hit's page and gives its control the focus, highlighted for a moment.
    void goTo(const SearchHit& hit);
    // The control that shows a field record on its page (the grid for grid fields).
    QWidget* controlOfField(const FieldEntry& entry) const;
    // Ctrl+F: the field takes the focus with its text selected.
    void focusField();

private:
    void wire();
    void gatherCaptions();
    // What a result row calls the field: its caption, the label beside its control, or
    // its key; the record number for a list field.
    QString captionOf(const FieldEntry& entry) const;
    QString rowKey(const FieldEntry& entry) const;
    // The title of the group the field's control sits in, else its key.
    QString groupOf(const FieldEntry& entry) const;

    const DeviceImage& image_;
    PageAccess& pages_;
    QWidget* window_;
    QLineEdit* field_ = nullptr;
    QListWidget* results_ = nullptr;
    // Texts on the pages that name each field's control (labels, group titles), by
    // field name; gathered at the first search, since a language file may change them.
    QHash<QString, QStringList> visibleCaptions_;
    bool visibleCaptionsReady_ = false;
    // How many results of the last search share a page and a caption.
    QHash<QString, int> sameCaption_;
};

} // namespace zel
