#pragma once
// "Журнал контроллеров": the registry of units in a dock of the main window — the units
// with a filter, a unit's timeline, its site name and comment, and its stored
// configurations opened into the window or compared. WindowRegistry is the window's
// connection to the registry and the recorder its device workflows write through.

#include "image/device_image.h"
#include "registry/event_recorder.h"
#include "registry/registry.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;

namespace zel {

class WindowRegistry : public QObject, public registry::EventRecorder {
    Q_OBJECT
public:
    // locationText: as --registry takes it; empty: ZEL_REGISTRY, else the saved choice,
    // else the default file.
    explicit WindowRegistry(const QString& locationText = {}, QObject* parent = nullptr);
    ~WindowRegistry() override;

    void record(registry::Event event) override;
    // Opens another location (and saves the choice); false with the reason when malformed.
    bool setLocationText(const QString& text, QString* error);
    QString locationText() const { return locationText_; }
    // The database, opened (again) when needed; nullptr when switched off or unreachable.
    registry::Registry* registry();
    // "Журнал контроллеров недоступен: REASON; записей ожидает: N", or empty when reachable.
    QString unavailableText();
    // The next look at the database tries it again at once (the user asked for it).
    void retry() { sinceFailure_.invalidate(); }
    // The unit as the registry knows it (site name, state), if it does.
    std::optional<registry::UnitRow> unit(const QString& imei);
    // Looks the unit up on a helper thread (a gone server must not hold the window) and
    // answers with unitLookedUp. While one look-up runs, only the latest request waits.
    void lookUp(const QString& imei);
    // True while a look-up runs or waits.
    bool lookingUp() const { return lookup_ != nullptr; }

    struct UnitLookup {
        QString imei;
        std::optional<registry::UnitRow> unit; // nullopt: unknown to the registry, or no answer
        QString unavailable;                   // the unavailable text when the registry gave no answer
    };

signals:
    // An event of `imei` was recorded (or spooled); the status and the dock show it.
    void recorded(const QString& imei);
    void unitLookedUp(const zel::WindowRegistry::UnitLookup& result);

private:
    void open();
    bool mayRetry() const;

    QString locationText_;
    std::unique_ptr<registry::Registry> registry_;
    // When the database was last found unreachable: the window tries it again only after
    // a while, so a gone server costs its connect time-out once a minute at most.
    QElapsedTimer sinceFailure_;
    QThread* lookup_ = nullptr;
    QString nextLookup_;
};

// What the dock asks of the window.
struct RegistryDockActions {
    // Replaces the window's configuration (one undo step).
    std::function<void(const DeviceImage& image, const QString& label)> open;
    // The differences window: this configuration against the window's.
    std::function<void(const DeviceImage& image, const QString& title)> compareWithWindow;
    // Two stored configurations against each other.
    std::function<void(const DeviceImage& a, const DeviceImage& b, const QString& title)> compare;
};

class RegistryDock : public QDockWidget {
    Q_OBJECT
public:
    RegistryDock(WindowRegistry& registry, RegistryDockActions actions, QWidget* parent = nullptr);

    // Reads the units (with the filter) and the selected unit's timeline anew.
    void refresh();

    QLabel* UnavailableLabel = nullptr;
    QLineEdit* FilterEdit = nullptr;
    QTableWidget* UnitsTable = nullptr;
    QTableWidget* TimelineTable = nullptr;
    QLineEdit* SiteEdit = nullptr;
    QLineEdit* CommentEdit = nullptr;
    QPushButton* SaveSiteButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* CompareWindowButton = nullptr;
    QPushButton* CompareButton = nullptr;

    // Warnings (tests replace it).
    std::function<void(const QString& text)> warn;

private:
    QString selectedImei() const;
    void showUnit();
    void updateButtons();
    std::vector<qint64> selectedConfigs() const;
    std::optional<DeviceImage> configurationImage(qint64 id);
    void saveSite();

    WindowRegistry& registry_;
    RegistryDockActions actions_;
};

} // namespace zel
