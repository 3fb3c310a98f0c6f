#pragma once
// The event sources group box of the voice, SMS and GPRS pages: three-state boxes for
// inputs 1 to 16 under rows of two-state boxes (modes, protection, system events, ...).

#include "image/device_image.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QString>
#include <vector>

namespace zel::connections {

struct SourceBoxes {
    QGroupBox* group = nullptr;
    std::vector<QCheckBox*> inputs; // inputs 1 to 16, three-state
    std::vector<QCheckBox*> others; // two-state boxes: modes 1-4, protection, system, ...
    QCheckBox* find(const QString& name) const;
};

struct SourceLayout {
    char letter; // D, S or G: CheckBoxMask<letter>Input1 ...
    int inputsPerRow;
    int columnWidth; // of the input boxes
    // Rows of two-state boxes above the inputs, each an ordered list. A width of 0
    // makes a box that stays hidden (it still takes part in pack and unpack). The
    // guard and observation boxes 2 to 4 are always added, hidden.
    struct Extra {
        const char* name;
        const char* caption;
        int width;
    };
    std::vector<std::vector<Extra>> rows;
};

SourceBoxes buildSourceGroup(QWidget* parent, const QString& name, int x, int y, int w, const SourceLayout& layout);
// Shows inputs 1-14 (15 and 16 stay hidden) and makes the group end 8 pixels below
// the box of input 13.
void fitSourceGroup(SourceBoxes& boxes);

void unpackSources(const DeviceImage& image, const SourceBoxes& boxes, int record = 1);
void packSources(DeviceImage& image, const SourceBoxes& boxes, int record = 1);

} // namespace zel::connections
