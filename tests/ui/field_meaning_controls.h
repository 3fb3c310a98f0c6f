#pragma once
// How the consistency test of the field-meaning layer reads and sets the control of
// a field record that is not a widget of its own (grid cells, groups of buttons).
// Each page group answers for its own fields; nullopt hands the record to the
// generic lookup by object name.

#include "image/field_meaning.h"
#include "ui/pages/section_panel.h"

#include <QString>
#include <functional>
#include <optional>

namespace zel::test {

struct ControlAccess {
    // What the control shows, in the layer's words; nullopt when it shows no value.
    std::function<std::optional<QString>()> text;
    // Makes the control show `text` as a user would leave it; false when it cannot.
    std::function<bool(const QString&)> setText;
};

std::optional<ControlAccess> connectionControl(SectionPanel& panel, const FieldEntry& entry);
std::optional<ControlAccess> clockOutputProfileControl(SectionPanel& panel, const FieldEntry& entry);
std::optional<ControlAccess> inputPowerSystemControl(SectionPanel& panel, const FieldEntry& entry);

} // namespace zel::test
