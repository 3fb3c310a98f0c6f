#pragma once
// Marks an edit of the page on screen at once, while the user types, when leaving the
// page would store something other than what the edit shows (a number over its range
// clamped, letters read as 0, an address group over 255, a time's minutes masked): a
// red frame, and a tip naming what is accepted and what will be stored. It only looks:
// what the page stores is left to the page.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <vector>

class QLineEdit;
class QWidget;

namespace zel {

class DeviceImage;
class PageAccess;
struct FieldEntry;

class EditChecker : public QObject {
public:
    // Watches the edits of the pages; the scheduler's time editors inside `window` too.
    EditChecker(const DeviceImage& image, PageAccess& pages, QWidget* window);

    // Checks the edit's text against what leaving the page would store.
    void check(QLineEdit* edit);
    // The same for an editor of the scheduler's time cells ("hh:mm").
    void checkTimeCell(QLineEdit* editor);
    // Every edit shows the image again: no frame is left.
    void clearAll();
    static bool isFramed(const QLineEdit* edit);

private:
    void watchPanels();
    const FieldEntry* entryOf(const QLineEdit* edit, int page) const;
    void frame(QLineEdit* edit, const QString& tip);
    void unframe(QLineEdit* edit);

    const DeviceImage& image_;
    PageAccess& pages_;
    QWidget* window_;
    // The records a page edit may show, by field name.
    QHash<QString, std::vector<const FieldEntry*>> entries_;
    std::vector<QPointer<QLineEdit>> framed_;
};

} // namespace zel
