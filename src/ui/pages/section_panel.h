#pragma once
// Base of every page panel: a page shows a section of the device image and copies
// its controls into the image (pack) and back (unpack). One panel may serve several
// tree pages (the eight connections share one layout); the page index tells which.
//
// Leaving a page stores only what the user changed there: a field whose controls
// would store the same bits as right after the page was shown keeps the bits the
// image holds, so a visit never rewrites a value that no control can show exactly
// (a list index without an item, a border outside its slider) nor a value that an
// interaction rule between controls would have moved.

#include "image/device_image.h"

#include <QLabel>
#include <QWidget>

#include <utility>
#include <vector>

namespace zel {

struct InterfaceTexts;

class SectionPanel : public QWidget {
    Q_OBJECT
public:
    // panelName: the panel's object name; titleLabelName: empty when the panel has none.
    SectionPanel(const QString& panelName, const QString& titleLabelName, QWidget* parent = nullptr);

    // Entry preparation: visibility of controls, generated list items.
    virtual void prepare(int page) { Q_UNUSED(page); }
    // Shows the image on the page's controls.
    void unpack(const DeviceImage& image, int page);
    // Stores into the image what the user changed on the page since it was shown.
    void pack(DeviceImage& image, int page);
    // Called once when the window has been created (generated lists, grids).
    virtual void setUpOnce() {}
    // Called after every page switch (the input page recomputes its readouts).
    virtual void refreshReadouts() {}

    void setInterfaceTexts(const InterfaceTexts* texts) { texts_ = texts; }
    QLabel* titleLabel() const { return title_; }
    void setTitle(const QString& caption);

protected:
    // The page's own copy of the controls into the image and back. packControls writes
    // every field from its control; pack() keeps what the user did not change.
    virtual void unpackControls(const DeviceImage& image, int page)
    {
        Q_UNUSED(image);
        Q_UNUSED(page);
    }
    virtual void packControls(DeviceImage& image, int page)
    {
        Q_UNUSED(image);
        Q_UNUSED(page);
    }

    // The user acted on the control of a field record that is no widget named after the
    // field (a grid cell, a list that sets several fields, a password the page keeps
    // hidden): its next pack stores what the controls say even when that equals what the
    // untouched page would have stored.
    void noteUserChange(const char* fieldName, int record = 1);
    // True while the page shows the image: the rules between controls that a user's
    // change runs stay still, so that every control shows what is stored.
    bool unpacking() const { return unpacking_; }

    const InterfaceTexts* texts_ = nullptr;
    QLabel* title_ = nullptr;

private:
    // packControls into a copy of `image`, leaving the edits as they showed.
    DeviceImage packedControls(const DeviceImage& image, int page);
    // Listens to the user's own signals of every control named after a field.
    void hookUserSignals();
    void noteUserWidget(QWidget* w);

    // Packing does not reset what the user did, so that a look at what leaving the page
    // would store (the edit checks, the modified marks) does not decide what leaving stores.
    // The image the page was shown from, and what its untouched controls store.
    DeviceImage unpacked_;
    DeviceImage shownBaseline_;
    int baselinePage_ = -1;
    // Fields the page itself named as changed by the user since it was shown.
    std::vector<std::pair<const char*, int>> userChanged_;
    // What each control named after a field showed right after unpack, and whether the
    // user has typed, chosen or clicked in it since.
    struct ShownControl {
        QWidget* widget;
        QString state;
        bool used;
    };
    std::vector<ShownControl> shownStates_;
    // Per field record of the page (pageFields order): some pack since the page was
    // shown stored the controls' value there.
    std::vector<bool> storedOnce_;
    // The same for the bits of no field, bit by bit.
    std::vector<std::uint8_t> storedBits_;
    bool unpacking_ = false;
};

} // namespace zel
